#include "platform/services/storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <mutex>
#include <system_error>
#include <vector>
#include "platform/core/service_locator.h"
#include "platform/services/data_sync.h"

namespace engine {

namespace {


void setError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

std::string errnoText(int code) {
  return std::generic_category().message(code);
}

std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

void makeFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);  // failures surface on the first write
}

std::filesystem::path defaultDataDir() {
  if (char* pref = SDL_GetPrefPath("RunwayStudio", "RunwayDuel")) {
    std::filesystem::path dir(pref);
    SDL_free(pref);
    return dir;
  }
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  return (ec ? std::filesystem::path(".") : cwd) / "runway-data";
}

// Never retried: Linux releases the descriptor even when close() reports EINTR.
int closeFd(int fd) {
  return ::close(fd);
}

int fsyncRetrying(int fd) {
  int result = 0;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result;
}

// Writes every byte, continuing after short writes and signal interruptions.
bool writeAll(int fd, std::string_view bytes, int& errorCode) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      errorCode = errno;
      return false;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

std::function<bool(const std::filesystem::path&)>& writeGate() {
  static std::function<bool(const std::filesystem::path&)> gate;
  return gate;
}

// False, with the reason, when a test's gate holds this write back.
bool gateRefuses(const std::filesystem::path& target, std::string* error) {
  if (!writeGate() || writeGate()(target)) return false;
  setError(error, "cannot write " + quoted(target) + ": the storage is stopped");
  return true;
}

std::filesystem::path tempSibling(const std::filesystem::path& target) {
  static std::atomic<unsigned long> counter{0};
  std::string name = target.filename().string();
  name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  return target.parent_path() / name;
}

}  // namespace

void setWriteGateForTesting(std::function<bool(const std::filesystem::path&)> gate) {
  writeGate() = std::move(gate);
}

void setDataDir(std::filesystem::path dir) {
  std::error_code ec;
  if (!dir.empty() && dir.is_relative()) {
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    if (!ec) dir = absolute.lexically_normal();
  }
  makeFolder(dir);
  Locator::provide(std::make_unique<DataFolder>(std::move(dir)));
}

std::unique_ptr<DataFolder> DataFolder::makeDefault() {
  auto folder = std::make_unique<DataFolder>(defaultDataDir());
  makeFolder(folder->path());
  return folder;
}

std::filesystem::path dataDir() { return Locator::get<DataFolder>().path(); }

void resetDataDirForTesting() { Locator::provide<DataFolder>(nullptr); }

std::filesystem::path resolveDataPath(const std::filesystem::path& path) {
  return path.is_absolute() ? path : dataDir() / path;
}

bool fileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(resolveDataPath(path), ec);
}

OpenedFile::OpenedFile(const std::filesystem::path& path) {
  const std::filesystem::path full = resolveDataPath(path);
  int fd = -1;
  do {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    failure_ = errno == ENOENT || errno == ENOTDIR ? ReadFailure::Missing : ReadFailure::Unreadable;
    error_ = errnoText(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    failure_ = ReadFailure::Unreadable;
    error_ = errnoText(errno);
    closeFd(fd);
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    failure_ = ReadFailure::NotRegular;
    error_ = "it is not a regular file";
    closeFd(fd);
    return;
  }
  // Reads of a regular file never wait anyway; cleared so a caller's stdio sees a plain descriptor.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  size_ = info.st_size > 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) closeFd(fd_);
}

int OpenedFile::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

std::optional<std::string> readWholeText(const std::filesystem::path& path, std::string* error,
                                         std::uintmax_t maxBytes, ReadFailure* failure) {
  const std::filesystem::path full = resolveDataPath(path);
  auto fail = [&](ReadFailure kind, const std::string& why) -> std::optional<std::string> {
    if (failure != nullptr) *failure = kind;
    setError(error, "cannot read " + quoted(full) + ": " + why);
    return std::nullopt;
  };
  OpenedFile file(full);
  if (!file.ok()) return fail(file.failure(), file.error());
  auto tooLarge = [&](std::uintmax_t bytes) {
    return fail(ReadFailure::TooLarge, "it is " + std::to_string(bytes) + " bytes, more than the " +
                                           std::to_string(maxBytes) + " such a file may hold");
  };
  if (file.size() > maxBytes) return tooLarge(file.size());
  std::string contents;
  contents.reserve(static_cast<std::size_t>(file.size()));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(ReadFailure::Unreadable, errnoText(errno));
    }
    if (got == 0) break;
    contents.append(buffer, static_cast<std::size_t>(got));
    // It grew while being read: never more than the bound in memory.
    if (contents.size() > maxBytes) return tooLarge(contents.size());
  }
  if (failure != nullptr) *failure = ReadFailure::None;
  return contents;
}

bool writeWholeText(const std::filesystem::path& path, std::string_view utf8, std::string* error) {
  const std::filesystem::path target = resolveDataPath(path);
  if (!target.has_filename()) {
    setError(error, "cannot write " + quoted(target) + ": not a file name");
    return false;
  }
  if (gateRefuses(target, error)) return false;
  const std::filesystem::path temp = tempSibling(target);

  int fd = -1;
  do {
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    setError(error, "cannot write " + quoted(target) +
                        ": cannot create temporary file: " + errnoText(errno));
    return false;
  }

  // From here every failure removes the temporary file, so the folder keeps only the old file.
  auto fail = [&](const std::string& step, int code) {
    ::unlink(temp.c_str());
    setError(error, "cannot write " + quoted(target) + ": " + step + ": " + errnoText(code));
    return false;
  };

  int code = 0;
  if (!writeAll(fd, utf8, code)) {
    closeFd(fd);
    return fail("write failed", code);
  }
  if (fsyncRetrying(fd) != 0) {
    code = errno;
    closeFd(fd);
    return fail("sync failed", code);
  }
  if (closeFd(fd) != 0 && errno != EINTR) return fail("close failed", errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename failed", errno);

  // Makes the rename itself durable; without it a power cut may bring back the old file.
  const std::filesystem::path folder =
      target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    setError(error, "wrote " + quoted(target) +
                        " but cannot open its folder to sync it: " + errnoText(errno));
    return false;
  }
  // Some file systems cannot sync folders at all (EINVAL); nothing more can be done there.
  if (fsyncRetrying(dirFd) != 0 && errno != EINVAL) {
    code = errno;
    closeFd(dirFd);
    setError(error,
             "wrote " + quoted(target) + " but syncing its folder failed: " + errnoText(code));
    return false;
  }
  closeFd(dirFd);
  requestDataSync();
  return true;
}

bool linkWholeFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
  const std::filesystem::path source = resolveDataPath(from);
  const std::filesystem::path target = resolveDataPath(to);
  std::error_code ec;
  // A link to a symbolic link would leave `to` pointing wherever it points.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(source, ec))) {
    setError(error, "cannot link " + quoted(source) + ": not a regular file");
    return false;
  }
  if (gateRefuses(target, error)) return false;
  const std::filesystem::path temp = tempSibling(target);
  if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, temp.c_str(), 0) != 0) {
    const int code = errno;
    // A file system without hard links (the browser's, FAT) gets a copy, written as safely.
    if (code == EPERM || code == ENOSYS || code == EMLINK || code == EOPNOTSUPP) {
      if (std::optional<std::string> bytes = readWholeText(source)) return writeWholeText(target, *bytes, error);
    }
    setError(error, "cannot link " + quoted(source) + " as " + quoted(target) + ": " + errnoText(code));
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    setError(error, "cannot link " + quoted(source) + " as " + quoted(target) + ": rename failed: " +
                        errnoText(code));
    return false;
  }
  // Where `to` already was `from` under a second name, rename() succeeds
  // without doing anything and the temporary name stays; after a real rename
  // it is gone already.
  ::unlink(temp.c_str());
  requestDataSync();
  return true;
}

namespace {

// The pid of a "<name>.tmp-<pid>-<n>" file name, or 0 if it is not one.
long tempFilePid(const std::string& name) {
  const std::size_t at = name.rfind(".tmp-");
  if (at == std::string::npos || at == 0) return 0;
  const char* first = name.data() + at + 5;
  const char* last = name.data() + name.size();
  long pid = 0;
  auto [afterPid, ec] = std::from_chars(first, last, pid);
  if (ec != std::errc() || afterPid == first || afterPid == last || *afterPid != '-' || pid <= 0) return 0;
  unsigned long n = 0;
  auto [afterN, ec2] = std::from_chars(afterPid + 1, last, n);
  if (ec2 != std::errc() || afterN != last) return 0;
  return pid;
}

bool processRuns(long pid) {
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool isRegular(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(p, ec));
}

// What the game keeps in a data folder, by name; the one list --fresh-data
// goes by. The files are also kept aside as "<file>.corrupt-*" and written
// through "<file>.tmp-*".
constexpr std::string_view kGameDataFiles[] = {
    "SavedGame.json",         // the progress (game/progress)
    "SavedGame.json.bak",     // its previous good copy
    "Lookbook.json",          // the kept looks (game/lookbook)
    "prefs.json",             // the device's preferences (Preferences)
    "runway.log",             // the log (app)
    "runway.log.1",           // the log before it, once rotated
    "analytics_events.jsonl", // the analytics queue (AnalyticsSdk)
    kDataFolderMarker,        // the mark that the folder is the game's
};
constexpr std::string_view kGameDataFolders[] = {
    "raster-cache",  // pictures as drawn (RasterDiskCache)
    "looks",         // shared looks (game/lookbook)
};

// A folder itself, not a link to one.
bool isRealFolder(const std::filesystem::directory_entry& entry) {
  std::error_code ec;
  return entry.is_directory(ec) && !entry.is_symlink(ec);
}

// "<prefix><something>": a kept-aside or temporary copy's name after its file's.
bool isSuffixed(std::string_view rest, std::string_view prefix) {
  return rest.size() > prefix.size() && rest.starts_with(prefix);
}

// Every entry of `folder` is the game's (an empty folder counts); false when it cannot be listed.
bool holdsOnlyGameEntries(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (!isGameDataEntry(it->path().filename().string(), isRealFolder(*it))) return false;
  return !ec;
}

// Marked; or holding only what the game keeps there (made before folders were marked).
bool isOwnDataFolder(const std::filesystem::path& folder) {
  return isRegular(folder / kDataFolderMarker) || holdsOnlyGameEntries(folder);
}

// Removes the regular files of `folder` named "<prefix>...tmp-<pid>-<n>" whose
// process is gone (or is this one, when `ownToo`), and, with `ownsName`, whose
// name before ".tmp-" it accepts.
std::vector<std::filesystem::path> sweepTempFiles(const std::filesystem::path& folder, std::string_view prefix,
                                                  bool ownToo, bool (*ownsName)(std::string_view name) = nullptr) {
  std::vector<std::filesystem::path> removed;
  std::error_code ec;
  // Stepped with error codes: a folder that cannot be listed further ends the sweep, not the game.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::directory_entry& entry = *it;
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const long pid = tempFilePid(name);
    if (pid == 0) continue;
    const bool own = pid == static_cast<long>(::getpid());
    if (own ? !ownToo : processRuns(pid)) continue;
    if (ownsName != nullptr && !ownsName(std::string_view(name).substr(0, name.rfind(".tmp-")))) continue;
    std::error_code typeError;
    if (!entry.is_regular_file(typeError) || entry.is_symlink(typeError)) continue;
    if (::unlink(entry.path().c_str()) == 0) removed.push_back(entry.path());
  }
  return removed;
}

}  // namespace

std::size_t sweepStaleTempFiles(const std::filesystem::path& folder, bool (*ownsName)(std::string_view name)) {
  return sweepTempFiles(folder, "", false, ownsName).size();
}

std::vector<std::filesystem::path> sweepTempFilesOf(const std::filesystem::path& file) {
  const std::filesystem::path full = resolveDataPath(file);
  const std::filesystem::path folder = full.parent_path().empty() ? std::filesystem::path(".") : full.parent_path();
  return sweepTempFiles(folder, full.filename().string(), true);
}

bool isGameDataEntry(std::string_view name, bool isFolder) {
  // Its folders under whatever is there: a link in their place is removed, not followed.
  for (std::string_view own : kGameDataFolders)
    if (name == own) return true;
  if (isFolder) return false;
  for (std::string_view own : kGameDataFiles) {
    if (!name.starts_with(own)) continue;
    const std::string_view rest = name.substr(own.size());
    if (rest.empty() || isSuffixed(rest, ".corrupt-") || isSuffixed(rest, ".tmp-")) return true;
  }
  return false;
}

bool makeDataFolder(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    setError(error, "cannot create the data folder " + quoted(folder) + ": " +
                        (ec ? ec.message() : std::string("a file of that name is in the way")));
    return false;
  }
  const std::filesystem::path marker = folder / kDataFolderMarker;
  if (std::filesystem::is_regular_file(marker, ec)) return true;
  // Someone's own folder (a checkout, a home folder) is used, never claimed:
  // claiming it would let a later --fresh-data go through it.
  if (!holdsOnlyGameEntries(folder)) return true;
  std::string why;
  if (!writeWholeText(marker, "Runway Duel keeps its save file, preferences and log here.\n", &why)) {
    setError(error, "cannot mark the data folder: " + why);
    return false;
  }
  return true;
}

bool emptyDataFolder(const std::filesystem::path& folder, std::string* error, std::vector<std::string>* left) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) return true;
  // A data folder reached through a link is emptied where it is; the entries
  // inside are removed without following theirs.
  if (!std::filesystem::is_directory(folder, ec)) {
    setError(error, "refusing to empty " + quoted(folder) + ": it is not a folder");
    return false;
  }
  if (!isOwnDataFolder(folder) && !std::filesystem::is_empty(folder, ec)) {
    setError(error, "refusing to empty " + quoted(folder) +
                        ": the game did not make it (it holds no " + kDataFolderMarker +
                        " file); pass a new or empty folder to --data-dir, or empty this one yourself");
    return false;
  }
  // Listed whole first: removing while the listing runs could skip entries.
  std::vector<std::filesystem::path> games;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == kDataFolderMarker) continue;
    if (isGameDataEntry(name, isRealFolder(*it))) games.push_back(it->path());
    else if (left) left->push_back(name);
  }
  if (ec) {
    setError(error, "cannot list " + quoted(folder) + ": " + ec.message());
    return false;
  }
  if (left) std::sort(left->begin(), left->end());
  for (const std::filesystem::path& entry : games) {
    std::error_code removeError;
    std::filesystem::remove_all(entry, removeError);  // a symbolic link is removed, not followed
    if (removeError) {
      setError(error, "cannot empty " + quoted(folder) + ": " + removeError.message());
      return false;
    }
  }
  return true;
}

std::optional<std::filesystem::path> setFileAside(const std::filesystem::path& path, std::string* error) {
  const std::filesystem::path file = resolveDataPath(path);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string stem =
      file.string() + ".corrupt-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  std::filesystem::path aside = stem;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
    aside = stem + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    setError(error, ec.message());
    return std::nullopt;
  }
  return aside;
}

bool deleteFile(const std::filesystem::path& path, std::string* error) {
  const std::filesystem::path full = resolveDataPath(path);
  // A missing file, or a missing folder on the way to it, both mean "already gone".
  if (::unlink(full.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return true;
  setError(error, "cannot delete " + quoted(full) + ": " + errnoText(errno));
  return false;
}

}  // namespace engine
