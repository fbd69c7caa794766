#include "platform/services/preferences.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/data/json_text.h"
#include "platform/services/background_writer.h"
#include "platform/services/storage.h"

namespace engine {

namespace {

// Whole numbers in int range only; 3.0 counts as 3 since some tools write integers that way.
std::optional<int> asInt(const nlohmann::json& value) {
  constexpr auto lowest = std::numeric_limits<int>::min();
  constexpr auto highest = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(highest)) return static_cast<int>(v);
  } else if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v >= lowest && v <= highest) return static_cast<int>(v);
  } else if (value.is_number_float()) {
    double v = value.get<double>();
    if (std::trunc(v) == v && v >= lowest && v <= highest) return static_cast<int>(v);
  }
  return std::nullopt;
}

// Keeps a file the game cannot use out of the way, so a player's settings can
// still be recovered by hand. The line saying so; `stuck` when it could not
// be moved, so nothing may be written over it.
std::string setAside(const std::filesystem::path& file, const std::string& problem, bool& stuck) {
  std::string error;
  const std::optional<std::filesystem::path> aside = setFileAside(file, &error);
  stuck = !aside;
  return "preferences: " + file.string() + " is corrupt (" + problem + "); " +
         (aside ? "moved aside to " + aside->string() : "could not move it aside: " + error);
}

// A few of the keys, escaped; a file of thousands of bad entries must not flood the log.
std::string someKeys(const std::vector<std::string>& keys) {
  constexpr std::size_t kNamed = 8;
  std::string named;
  for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i)
    named += (i == 0 ? "" : ", ") + escapeForLog(keys[i], 64);
  if (keys.size() > kNamed) named += " and " + std::to_string(keys.size() - kNamed) + " more";
  return named;
}

// The file's text, in one pass: keys sorted (the map's order), two-space indent.
std::string prefsText(const std::map<std::string, int, std::less<>>& values) {
  if (values.empty()) return "{}\n";
  std::string text = "{";
  for (const auto& [key, value] : values) {
    text += text.size() == 1 ? "\n  " : ",\n  ";
    // Replacing invalid UTF-8 in keys keeps save() from throwing over one bad key.
    text += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += ": ";
    text += std::to_string(value);
  }
  text += "\n}\n";
  return text;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(resolveDataPath(file)) {
  load();
}

void Preferences::load() {
  dataWriter().flush(file_);  // a write still on its way is what the file holds
  std::string readError;
  ReadFailure failure = ReadFailure::None;
  std::optional<std::string> text = readWholeText(file_, &readError, kMaxFileBytes, &failure);
  if (!text && failure == ReadFailure::Missing) return;
  std::string problem;
  if (!text && failure == ReadFailure::NotRegular) problem = "it is not a regular file";
  else if (!text && failure == ReadFailure::TooLarge)
    problem = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
  if (!text && problem.empty()) {
    // Unreadable is not corrupt: leave the file where it is, a later save replaces it.
    lastError_ = "preferences: " + readError;
    log(lastError_);
    return;
  }

  nlohmann::json parsed;
  if (text) {
    std::optional<nlohmann::json> read = parseOutsideJson(*text, problem);
    if (read) {
      parsed = std::move(*read);
      if (!parsed.is_object()) problem = std::string("top level is ") + parsed.type_name();
    }
  }
  if (!problem.empty()) {
    lastError_ = setAside(file_, problem, saveRefused_) + "; starting empty";
    log(lastError_);
    return;
  }

  std::vector<std::string> dropped;
  for (const auto& [key, value] : parsed.items()) {
    if (std::optional<int> v = asInt(value)) {
      values_.emplace(key, *v);
    } else {
      dropped.push_back(key);
    }
  }
  if (dropped.empty()) return;
  // Like a file that does not parse: the player's file is kept as it was, and
  // the entries that could be read are written back so the next start has them.
  problem = std::to_string(dropped.size()) + (dropped.size() == 1 ? " entry" : " entries") +
            " that are not integers: " + someKeys(dropped);
  const std::string loadError =
      setAside(file_, problem, saveRefused_) + "; keeping the other " + std::to_string(values_.size());
  log(loadError);
  if (!saveRefused_ && !save()) log(lastError_);
  lastError_ = loadError;
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Preferences::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
}

bool Preferences::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

bool Preferences::save() {
  if (saveRefused_) {
    lastError_ = "preferences: not saved: " + file_.string() +
                 " holds a file that could not be used or moved aside, and is left as it is";
    return false;
  }
  std::string text = prefsText(values_);
  BackgroundWriter& writer = dataWriter();
  if (writer.background()) {
    writer.post(file_, [file = file_, text = std::move(text)] {
      std::string error;
      if (!writeWholeText(file, text, &error)) log("preferences: " + error);
    });
    lastError_.clear();
    return true;
  }
  std::string writeError;
  if (!writeWholeText(file_, text, &writeError)) {
    lastError_ = "preferences: " + writeError;
    return false;
  }
  lastError_.clear();
  return true;
}

std::unique_ptr<Preferences> Preferences::makeDefault() {
  return std::make_unique<Preferences>(dataDir() / "prefs.json");
}

Preferences& preferences() { return Locator::get<Preferences>(); }
void resetPreferencesForTesting() { Locator::provide<Preferences>(nullptr); }

}  // namespace engine
