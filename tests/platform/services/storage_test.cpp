#include "platform/services/storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fifo.h"
#include "temp_folder.h"

namespace engine {
namespace {

using testkit::bytesOnDisk;
using testkit::TempFolder;

std::vector<std::string> tempLeftovers(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) names.push_back(name);
  }
  return names;
}

TEST(StorageTest, WritesAndReadsBackExactBytes) {
  TempFolder tmp;
  const auto file = tmp / "save.json";
  // One file rewritten in turn, so a shorter write after a longer one must truncate.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ascii", "{\"coins\": 12}\n"},
      {"binary", std::string("\0\xff\xfe\r\n\x1a\xef\xbb\xbf tail", 14)},
      {"utf8 without BOM", "Kleid \xe2\x80\x93 \xe3\x83\x89\xe3\x83\xac\xe3\x82\xb9\r\n"},
      {"empty", ""},
  };
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    std::string error;
    ASSERT_TRUE(writeWholeText(file, bytes, &error)) << error;
    EXPECT_EQ(bytesOnDisk(file), bytes);
    std::optional<std::string> read = readWholeText(file, &error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(*read, bytes);
    EXPECT_TRUE(fileExists(file));
  }
  EXPECT_TRUE(tempLeftovers(tmp.path()).empty());
}

// Restores the file size limit and SIGXFSZ handling it changes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    savedHandler_ = signal(SIGXFSZ, SIG_IGN);  // turn the signal into an EFBIG write error
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedHandler_ = SIG_DFL;
};

// Tests run as root, where permissions do not stop writes, so failures are forced
// through paths that cannot work and a file size limit that stops a write midway.
TEST(StorageTest, FailedWriteReturnsFalseAndLeavesOldFileWhole) {
  TempFolder tmp;
  const std::string oldBytes = "old contents";
  ASSERT_TRUE(writeWholeText(tmp / "plain.txt", oldBytes));
  std::filesystem::create_directory(tmp / "folder");
  ASSERT_TRUE(writeWholeText(tmp / "folder" / "inside.txt", oldBytes));

  struct Case {
    const char* label;
    std::filesystem::path target;
    std::filesystem::path mustStayIntact;
    std::size_t size;
    bool limitFileSize;
  };
  const std::vector<Case> cases = {
      {"parent is a regular file", tmp / "plain.txt" / "save.json", tmp / "plain.txt", 10, false},
      {"parent folder missing", tmp / "missing" / "save.json", tmp / "plain.txt", 10, false},
      {"target is a folder", tmp / "folder", tmp / "folder" / "inside.txt", 10, false},
      {"disk limit reached midway", tmp / "plain.txt", tmp / "plain.txt", 1 << 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string error;
    bool written = false;
    {
      std::optional<FileSizeLimit> limit;
      if (c.limitFileSize) limit.emplace(64 * 1024);
      written = writeWholeText(c.target, std::string(c.size, 'x'), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(c.target.filename().string()), std::string::npos) << error;
    EXPECT_EQ(bytesOnDisk(c.mustStayIntact), oldBytes);
    EXPECT_TRUE(tempLeftovers(tmp.path()).empty());
    EXPECT_TRUE(tempLeftovers(tmp / "folder").empty());
  }
}

TEST(StorageTest, ReadingMissingFileReportsWhy) {
  TempFolder tmp;
  std::string error;
  EXPECT_FALSE(readWholeText(tmp / "nothing.json", &error).has_value());
  EXPECT_NE(error.find("nothing.json"), std::string::npos) << error;
  EXPECT_FALSE(fileExists(tmp / "nothing.json"));
  EXPECT_FALSE(fileExists(tmp.path())) << "a folder is not a file";
}

// A FIFO would block the open until a writer came; a file past its bound is
// not read into memory at all.
TEST(StorageTest, OnlyARegularFileWithinItsBoundIsRead) {
  TempFolder tmp;
  ASSERT_TRUE(writeWholeText(tmp / "ten.txt", "0123456789"));
  testkit::Fifo fifo(tmp / "fifo.json");
  struct Case {
    const char* name;
    std::uintmax_t maxBytes;
    ReadFailure failure;
    const char* said;
  };
  const Case cases[] = {
      {"ten.txt", 10, ReadFailure::None, ""},
      {"ten.txt", 9, ReadFailure::TooLarge, "it is 10 bytes, more than the 9"},
      {"fifo.json", kAnyFileSize, ReadFailure::NotRegular, "not a regular file"},
      {".", kAnyFileSize, ReadFailure::NotRegular, "not a regular file"},
      {"missing.json", kAnyFileSize, ReadFailure::Missing, "missing.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.maxBytes));
    std::string error;
    ReadFailure failure = ReadFailure::Unreadable;
    const std::optional<std::string> read = readWholeText(tmp / c.name, &error, c.maxBytes, &failure);
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(read.has_value(), c.failure == ReadFailure::None);
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
  }
}

TEST(StorageTest, DeleteFileSucceedsWhenTheFileIsGoneAfterwards) {
  TempFolder tmp;
  ASSERT_TRUE(writeWholeText(tmp / "old.json", "x"));
  std::filesystem::create_directory(tmp / "folder");

  EXPECT_TRUE(deleteFile(tmp / "old.json"));
  EXPECT_FALSE(fileExists(tmp / "old.json"));
  EXPECT_TRUE(deleteFile(tmp / "old.json")) << "nothing left to delete";
  EXPECT_TRUE(deleteFile(tmp / "missing" / "old.json"));
  std::string error;
  EXPECT_FALSE(deleteFile(tmp / "folder", &error)) << "folders are not files";
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "folder"));
}

TEST(StorageTest, RelativePathsLiveInTheDataFolder) {
  TempFolder tmp;
  const auto dataFolder = tmp / "nested" / "data";
  setDataDir(dataFolder);
  EXPECT_TRUE(std::filesystem::is_directory(dataFolder)) << "created when set";
  EXPECT_EQ(dataDir(), dataFolder);

  EXPECT_TRUE(writeWholeText("slot1.json", "{}"));
  EXPECT_EQ(bytesOnDisk(dataFolder / "slot1.json"), "{}");
  EXPECT_TRUE(fileExists("slot1.json"));
  EXPECT_EQ(readWholeText("slot1.json"), "{}");
  EXPECT_TRUE(deleteFile("slot1.json"));
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "slot1.json"));
  resetDataDirForTesting();
}

// Kills and reaps the writer if the test leaves early, so no writer outlives it.
class ChildGuard {
 public:
  explicit ChildGuard(pid_t pid) : pid_(pid) {}
  ~ChildGuard() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ChildGuard(const ChildGuard&) = delete;
  ChildGuard& operator=(const ChildGuard&) = delete;
  void reaped() { pid_ = 0; }

 private:
  pid_t pid_;
};

// A writer killed at random moments must leave the file as one whole version,
// never a mix or a truncated copy. Killed writers leave their temporary files.
TEST(StorageKillTest, FileIsNeverTornWhenWriterIsKilled) {
  TempFolder tmp;
  const auto file = tmp / "save.json";
  const std::string versionA(200 * 1024, 'A');
  const std::string versionB(300 * 1024, 'B');
  ASSERT_TRUE(writeWholeText(file, versionA));

  std::mt19937 rng(std::random_device{}());
  // Kills are paced by the writer's progress rather than by the clock, so a slow
  // disk still gets kills during writes and not only before the first one.
  std::uniform_int_distribution<int> writesBeforeKill(0, 3);
  std::uniform_int_distribution<int> extraDelayMicros(0, 3000);
  int sawA = 0;
  int sawB = 0;
  constexpr int rounds = 300;
  for (int round = 0; round < rounds; ++round) {
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // nor a crashed test
      close(progress[0]);
      for (unsigned n = 0;; ++n) {
        writeWholeText(file, n % 2 == 0 ? versionB : versionA);
        [[maybe_unused]] ssize_t ignored = write(progress[1], "w", 1);
      }
    }
    ChildGuard guard(child);
    close(progress[1]);
    char done = 0;
    for (int n = writesBeforeKill(rng); n > 0; --n) ASSERT_EQ(read(progress[0], &done, 1), 1);
    usleep(static_cast<useconds_t>(extraDelayMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    guard.reaped();
    ASSERT_TRUE(WIFSIGNALED(status));
    close(progress[0]);

    std::optional<std::string> now = readWholeText(file);
    ASSERT_TRUE(now.has_value()) << "round " << round;
    if (*now == versionA) {
      ++sawA;
    } else if (*now == versionB) {
      ++sawB;
    } else {
      FAIL() << "round " << round << ": torn file of " << now->size() << " bytes";
    }
  }
  EXPECT_GT(sawA, 0);
  EXPECT_GT(sawB, 0);

  // The start-up sweep clears what the killed writers left, and nothing else.
  sweepStaleTempFiles(tmp.path());
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"save.json"});
}

// Only the game's own temporary files of processes that are gone are swept.
// A second name replaces the target whole and leaves no temporary file; a
// source that is not a regular file is refused with the target untouched.
// The last case links again two names that already are one file, as a kill
// between a save's two steps leaves them.
TEST(StorageTest, ALinkedFileReplacesItsTargetOrLeavesItAlone) {
  TempFolder tmp;
  ASSERT_TRUE(writeWholeText(tmp / "save.json", "new"));
  ASSERT_TRUE(writeWholeText(tmp / "save.json.bak", "old"));
  std::filesystem::create_symlink(tmp / "save.json", tmp / "link.json");
  std::filesystem::create_directory(tmp / "folder.json");
  struct Case {
    const char* from;
    bool linked;
  };
  for (const Case& c : {Case{"missing.json", false}, Case{"link.json", false}, Case{"folder.json", false},
                        Case{"save.json", true}, Case{"save.json", true}}) {
    std::string error;
    EXPECT_EQ(linkWholeFile(tmp / c.from, tmp / "save.json.bak", &error), c.linked) << c.from;
    EXPECT_EQ(bytesOnDisk(tmp / "save.json.bak"), c.linked ? "new" : "old") << c.from;
    EXPECT_EQ(error.empty(), c.linked) << c.from << ": " << error;
    EXPECT_TRUE(tempLeftovers(tmp.path()).empty()) << c.from;
  }
  EXPECT_FALSE(std::filesystem::is_symlink(tmp / "save.json.bak"));
}

TEST(StorageTest, TheSweepLeavesLiveWritersAndOtherFilesAlone) {
  TempFolder tmp;
  const std::string live = std::to_string(getppid());
  for (const std::string& name : {"save.json.tmp-" + live + "-1", "save.json.tmp-" + std::to_string(getpid()) + "-1",
                                 std::string("notes.tmp-1x-2"), std::string("save.json.tmp-1-2-3"),
                                 std::string("save.json"), std::string(".tmp-4194304-1")})
    ASSERT_TRUE(writeWholeText(tmp / name, "x"));
  std::filesystem::create_directory(tmp / "dir.tmp-4194304-1");
  ASSERT_TRUE(writeWholeText(tmp / "save.json.tmp-4194304-7", "x"));  // past the kernel's largest pid

  EXPECT_EQ(sweepStaleTempFiles(tmp.path()), 1u);
  EXPECT_FALSE(std::filesystem::exists(tmp / "save.json.tmp-4194304-7"));
  std::size_t left = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tmp.path())) ++left;
  EXPECT_EQ(left, 7u);
}

TEST(StorageTest, AFreshDataFolderIsEmptiedOnlyIfTheGameMadeIt) {
  TempFolder tmp;
  // Made and marked by the game, then filled: its entries go, the mark stays.
  ASSERT_TRUE(makeDataFolder(tmp / "own"));
  ASSERT_TRUE(writeWholeText(tmp / "own" / "SavedGame.json", "{}"));
  std::filesystem::create_directories(tmp / "own" / "raster-cache" / "ab");
  EXPECT_TRUE(emptyDataFolder(tmp / "own"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "own" / "SavedGame.json"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "own" / "raster-cache"));
  EXPECT_TRUE(std::filesystem::exists(tmp / "own" / kDataFolderMarker));
  // Through a link to it, and a link inside it is removed, not followed.
  std::filesystem::create_directory_symlink(tmp / "own", tmp / "link");
  std::filesystem::create_directory(tmp / "outside");
  ASSERT_TRUE(writeWholeText(tmp / "outside" / "keep.txt", "keep"));
  std::filesystem::create_directory_symlink(tmp / "outside", tmp / "own" / "looks");
  EXPECT_TRUE(emptyDataFolder(tmp / "link"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tmp / "own" / "looks")));
  EXPECT_EQ(bytesOnDisk(tmp / "outside" / "keep.txt"), "keep");
  // Made by an older build: nothing but the game's own entries.
  std::filesystem::create_directories(tmp / "old" / "raster-cache");
  ASSERT_TRUE(writeWholeText(tmp / "old" / "runway.log", "x"));
  EXPECT_TRUE(emptyDataFolder(tmp / "old"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "old" / "runway.log"));
  EXPECT_TRUE(emptyDataFolder(tmp / "missing"));

  // Anything else with something in it is refused and left whole.
  struct Foreign {
    const char* name;
    std::vector<const char*> files;
  };
  for (const Foreign& f : std::vector<Foreign>{{"checkout", {"README.md", "src/main.cpp"}},
                                               {"log and a folder", {"runway.log", "src/main.cpp"}},
                                               {"log and a file", {"runway.log", "taxes.txt"}},
                                               {"one file", {"taxes.txt"}}}) {
    SCOPED_TRACE(f.name);
    const auto dir = tmp / f.name;
    for (const char* file : f.files) {
      std::filesystem::create_directories((dir / file).parent_path());
      ASSERT_TRUE(writeWholeText(dir / file, "keep"));
    }
    std::string error;
    EXPECT_FALSE(emptyDataFolder(dir, &error));
    EXPECT_NE(error.find("refusing to empty"), std::string::npos) << error;
    for (const char* file : f.files) EXPECT_EQ(bytesOnDisk(dir / file), "keep") << file;
  }
}

// A folder marked by a build that marked any folder it was given: a player's
// checkout, say. Emptying it takes the game's entries by name and nothing else.
TEST(StorageTest, EmptyingADataFolderRemovesOnlyTheGamesEntries) {
  TempFolder tmp;
  const auto dir = tmp / "checkout";
  ASSERT_TRUE(makeDataFolder(dir));
  const char* const games[] = {"SavedGame.json", "SavedGame.json.bak", "SavedGame.json.corrupt-1766000000",
                               "SavedGame.json.corrupt-1766000000-2", "SavedGame.json.tmp-77-1",
                               "SavedGame.json.bak.tmp-77-2", "Lookbook.json", "Lookbook.json.corrupt-1766000000",
                               "Lookbook.json.tmp-77-3", "prefs.json", "prefs.json.corrupt-1766000000",
                               "prefs.json.tmp-77-4", "runway.log", "runway.log.1", "analytics_events.jsonl",
                               "raster-cache/0a/entry.png", "looks/look-20261225-143000-Casual-1.png"};
  // Names near the game's, a folder under a file's name, and what a checkout holds.
  const char* const users[] = {".git/HEAD", ".git/objects/ab/cdef", "README.md", "src/main.cpp",
                               "SavedGame.json.txt", "SavedGame.jsonl", "prefs.json.corrupt-", "notes.tmp-1-1",
                               "runway.log.2", "Looks/mine.png", "SavedGame.json.corrupt-9/inside.txt"};
  std::vector<const char*> all(std::begin(games), std::end(games));
  all.insert(all.end(), std::begin(users), std::end(users));
  for (const char* file : all) {
    std::filesystem::create_directories((dir / file).parent_path());
    ASSERT_TRUE(writeWholeText(dir / file, file));
  }

  std::string error;
  std::vector<std::string> left;
  ASSERT_TRUE(emptyDataFolder(dir, &error, &left)) << error;
  for (const char* file : games) EXPECT_FALSE(std::filesystem::exists(dir / file)) << file;
  for (const char* file : users) EXPECT_EQ(bytesOnDisk(dir / file), file);
  EXPECT_TRUE(std::filesystem::exists(dir / kDataFolderMarker));
  EXPECT_FALSE(std::filesystem::exists(dir / "raster-cache"));
  EXPECT_EQ(left, (std::vector<std::string>{".git", "Looks", "README.md", "SavedGame.json.corrupt-9",
                                            "SavedGame.json.txt", "SavedGame.jsonl", "notes.tmp-1-1",
                                            "prefs.json.corrupt-", "runway.log.2", "src"}));
}

// The mark says the game made a folder; one holding someone's files is used, never marked.
TEST(StorageTest, OnlyANewOrEmptyFolderIsMarked) {
  TempFolder tmp;
  struct Case {
    const char* name;
    std::vector<const char*> files;  // written first; "" makes the folder and nothing in it
    bool marked;
  };
  for (const Case& c : std::vector<Case>{{"new/nested", {}, true},
                                         {"empty", {""}, true},
                                         {"an older build's", {"SavedGame.json", "runway.log"}, true},
                                         {"checkout", {".git/HEAD", "README.md"}, false},
                                         {"home", {"taxes.txt", "SavedGame.json"}, false}}) {
    SCOPED_TRACE(c.name);
    const auto dir = tmp / c.name;
    for (const char* file : c.files) {
      std::filesystem::create_directories(dir);
      if (*file) {
        std::filesystem::create_directories((dir / file).parent_path());
        ASSERT_TRUE(writeWholeText(dir / file, "keep"));
      }
    }
    std::string error;
    EXPECT_TRUE(makeDataFolder(dir, &error)) << error;
    EXPECT_EQ(std::filesystem::exists(dir / kDataFolderMarker), c.marked);
  }
  ASSERT_TRUE(writeWholeText(tmp / "a-file", "keep"));
  std::string error;
  EXPECT_FALSE(makeDataFolder(tmp / "a-file", &error));
  EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
  EXPECT_EQ(bytesOnDisk(tmp / "a-file"), "keep");
}

TEST(StorageTest, ARelativeDataFolderIsMadeAbsoluteOnce) {
  TempFolder tmp;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(tmp.path());
  setDataDir("rel/./data");
  std::filesystem::current_path(before);
  EXPECT_TRUE(dataDir().is_absolute());
  EXPECT_EQ(dataDir(), tmp / "rel" / "data");
  EXPECT_EQ(resolveDataPath(dataDir() / "SavedGame.json"), tmp / "rel" / "data" / "SavedGame.json");
  resetDataDirForTesting();
}

}  // namespace
}  // namespace engine
