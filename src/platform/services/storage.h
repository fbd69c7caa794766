#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File access in the app's persistent-data folder.
//
// Relative paths given to the functions below are taken relative to dataDir();
// absolute paths are used as they are (tests point them at temporary folders).
// Not meant to be called while another thread changes the data folder.
namespace engine {

// Sets the persistent-data folder and creates it (with parents) if missing.
// A relative folder is made absolute against the current folder now, so paths
// formed from dataDir() never get joined to it a second time.
// Meant for start-up (command line) and tests, before anything reads dataDir().
void setDataDir(std::filesystem::path dir);

// The persistent-data folder. If never set, on first use it becomes SDL's
// per-user folder for "RunwayStudio"/"RunwayDuel" (created by SDL); if SDL cannot
// provide one, "runway-data" under the working folder. A copy: the folder may
// be set again later.
std::filesystem::path dataDir();

// The data folder as a service of the locator (setDataDir provides one).
class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}
  static std::unique_ptr<DataFolder> makeDefault();  // the per-user folder, created
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Back to "never set", so the next dataDir() picks the default again.
void resetDataDirForTesting();

// A relative path resolved against dataDir(); an absolute one unchanged.
std::filesystem::path resolveDataPath(const std::filesystem::path& path);

// True for an existing regular file (after following symbolic links).
bool fileExists(const std::filesystem::path& path);

// Why a read gave no bytes.
enum class ReadFailure { None, Missing, NotRegular, TooLarge, Unreadable };

// A file opened for reading, or why not. Only a regular file is opened: a
// FIFO, a device or a folder is refused without waiting on it (the open does
// not block, and the type is taken from the opened descriptor, so nothing can
// swap the file between a check and the open). Closes its descriptor.
class OpenedFile {
 public:
  explicit OpenedFile(const std::filesystem::path& path);
  ~OpenedFile();
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // The size when opened.
  std::uintmax_t size() const { return size_; }
  ReadFailure failure() const { return failure_; }
  // "it is not a regular file", "No such file or directory", ...
  const std::string& error() const { return error_; }
  // The descriptor passes to the caller (e.g. to fdopen), -1 when not ok.
  int release();

 private:
  int fd_ = -1;
  std::uintmax_t size_ = 0;
  ReadFailure failure_ = ReadFailure::None;
  std::string error_;
};

inline constexpr std::uintmax_t kAnyFileSize = static_cast<std::uintmax_t>(-1);

// The file's bytes exactly as stored (no newline or encoding conversion), or
// nullopt with a reason in *error and its kind in *failure. A file of more
// than `maxBytes` is not read (the data folder's files each have a size they
// never reach; a larger one is not what the game wrote), nor is anything but
// a regular file (see OpenedFile).
std::optional<std::string> readWholeText(const std::filesystem::path& path, std::string* error = nullptr,
                                         std::uintmax_t maxBytes = kAnyFileSize,
                                         ReadFailure* failure = nullptr);

// Writes exactly these bytes (no byte-order mark or newline added) so that a
// crash or power loss at any moment leaves either the old or the new file whole:
// it writes a temporary sibling "<name>.tmp-<pid>-<n>", syncs it, renames it over
// the target and syncs the folder. On failure returns false with a reason in
// *error, removes the temporary file, and the old file is untouched — except
// when only the final folder sync fails: the new contents are then in place but
// not known to be durable, and false is still returned.
// A process killed mid-write leaves its temporary file behind; such leftovers are
// harmless and never read back.
// The target's symbolic link, if any, is replaced rather than followed, and the
// new file gets default permissions (0644 less umask).
bool writeWholeText(const std::filesystem::path& path, std::string_view utf8,
                    std::string* error = nullptr);

// Gives the regular file `from` a second name `to`, replacing whatever `to` was
// whole: a hard link under a temporary sibling name, renamed over `to`. Nothing
// is copied or written, so where `from` was written with writeWholeText() the
// data is already on disk; the rename becomes durable with the next folder sync
// (writeWholeText() of a file in the same folder makes one). False with a reason
// when `from` is not a regular file or the file system has no hard links; `to`
// is then untouched, and the caller writes a copy instead.
bool linkWholeFile(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string* error = nullptr);

// Tests: `gate` is asked before each file writeWholeText() or linkWholeFile()
// would put in place; when it answers false, that write fails as on a full
// disk and nothing on disk changes. A test stops the storage after its k-th
// write so, and finds on disk what a process killed there would leave (each of
// those writes replaces one whole file). Null lets every write through. Set it
// only while no other thread writes.
void setWriteGateForTesting(std::function<bool(const std::filesystem::path& target)> gate);

// Removes the temporary files writeWholeText() left in `folder` when a process
// was killed mid-write: "<name>.tmp-<pid>-<n>" whose process no longer runs
// (and, when `ownsName` is given, whose <name> it accepts). Files of a live
// process, and every other file, are left alone. Returns how many were removed.
std::size_t sweepStaleTempFiles(const std::filesystem::path& folder,
                                bool (*ownsName)(std::string_view name) = nullptr);

// Removes the temporary files left beside `file` ("<file name>*.tmp-<pid>-<n>",
// for "save.json" also "save.json.bak.tmp-..."), this process's own among them:
// for the owner of those names at a moment when none of its writes to them is
// under way. Those of other live processes, and every other file, are left
// alone. Returns the paths removed.
std::vector<std::filesystem::path> sweepTempFilesOf(const std::filesystem::path& file);

// The file the game keeps in a data folder it made itself, so that emptying a
// folder on request (--fresh-data) never touches one it did not make.
inline constexpr const char* kDataFolderMarker = ".runway-data";

// Whether `name` is one of the entries the game itself keeps in a data folder:
// its files (the save and its backup, the lookbook, the preferences, the log
// and its previous one, the analytics queue), their kept-aside copies
// "<file>.corrupt-*" and temporary files "<file>.tmp-*", its folders
// (raster-cache, looks) and the marker. A folder under a file's name is not
// the game's.
bool isGameDataEntry(std::string_view name, bool isFolder);

// Creates `folder` (with parents) if missing. It is marked as the game's own
// only when the game made it or found it empty (or holding nothing but the
// game's own entries, as a build from before the marker left it); a folder
// that holds anything else is used as it is, unmarked, so that emptyDataFolder
// refuses it later. False with a reason when it cannot be created (a file is
// in the way, say) or marked.
bool makeDataFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// Removes the game's own entries (isGameDataEntry; the marker stays) from a
// data folder the game made: one holding the marker, or only the game's
// entries. Nothing else is touched; the names of what was left go to *left.
// Refuses (false with a reason) any other folder that holds anything at all.
bool emptyDataFolder(const std::filesystem::path& folder, std::string* error = nullptr,
                     std::vector<std::string>* left = nullptr);

// Moves a file the game cannot use out of the way, as the sibling
// "<name>.corrupt-<unix time>" ("-2", "-3", ... appended while that name is
// taken), so that nothing written later destroys what the player may still want
// back. The new path, or nullopt with a reason in *error (the file is then where
// it was, and the caller must not write over it).
std::optional<std::filesystem::path> setFileAside(const std::filesystem::path& path,
                                                  std::string* error = nullptr);

// Removes a file. True when the file is gone afterwards, including when there was
// nothing to delete, so callers can "make sure it is gone" without checking first.
// False (with a reason) when it could not be removed or names a folder.
bool deleteFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
