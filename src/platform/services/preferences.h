#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Integer settings under text keys, kept in a JSON object file such as
// {"musicVolume": 80, "tutorialSeen": 1}. Changes live in memory until save().
// Not thread-safe: meant for the main thread.
class Preferences {
 public:
  // Loads the file now; a relative path is taken inside dataDir(). A missing file
  // gives empty preferences with no error. A file that is not a JSON object (or
  // not a regular file, or larger than kMaxFileBytes) is renamed to
  // "<file>.corrupt-<unix time>" (so a player's settings can still be recovered
  // by hand) and loading starts empty. A file with entries that are not 32-bit
  // integers is renamed the same way; the other entries are kept and written
  // back at once. All are reported through lastError() and the log. Such a
  // file that cannot be moved aside is left as it is and save() refuses to
  // write over it.
  explicit Preferences(std::filesystem::path file);
  // The locator's: dataDir()/"prefs.json", loaded on first use.
  static std::unique_ptr<Preferences> makeDefault();

  int getInt(std::string_view key, int defaultValue = 0) const;
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);

  // Writes all current values crash-safely (keys sorted, so the file diffs well).
  // On failure returns false, keeps the values in memory and sets lastError().
  // When dataWriter() writes in the background the disk work goes there: true
  // then means the write is on its way, and a failure is logged.
  bool save();

  // Far more than any settings this game keeps; a larger file is not ours.
  static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u;

  // What went wrong in the last load or save; empty if it went fine.
  const std::string& lastError() const { return lastError_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void load();

  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
  std::string lastError_;
  // A file that could not be used nor moved aside: saving would destroy it.
  bool saveRefused_ = false;
};

// The preferences in the service locator.
Preferences& preferences();

// Forgets the shared instance (and any unsaved changes) so the next preferences()
// call loads again from the current dataDir().
void resetPreferencesForTesting();

}  // namespace engine
