// The binary as a new user meets it: bad command lines, bad outside files and
// odd data folders end with a message on standard error and a failure code,
// never an abort, a run that never ends or a lost file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int code;
  std::string err;
};

// Runs the game in `cwd` with `args` after `env` (e.g. "env -u DISPLAY"); time-limited so
// a run that would never end fails the test instead of hanging it.
Outcome runGame(const fs::path& cwd, const std::string& args, const std::string& env = "") {
  const fs::path err = cwd / "stderr.txt";
  const std::string cmd = "cd '" + cwd.string() + "' && " + (env.empty() ? "env" : env) +
                          " SDL_AUDIODRIVER=dummy timeout 20 " RUNWAY_BINARY " --content " RUNWAY_TEST_FIXTURES
                          "/driver " + args + " >/dev/null 2>'" + err.string() + "'";
  const int status = std::system(cmd.c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text.str()};
}

struct Refused {
  const char* name;
  const char* args;
  const char* file;      // written to f.json / s.rws first when set
  const char* contents;
  int code;
  const char* said;
};

class RefusedRuns : public testing::TestWithParam<Refused> {};

TEST_P(RefusedRuns, SayWhyAndFail) {
  engine::testkit::TempFolder tmp;
  const Refused& r = GetParam();
  if (*r.file) std::ofstream(tmp / r.file) << r.contents;
  fs::create_directory(tmp / "folder");
  const Outcome run = runGame(tmp.path(), std::string("--headless --data-dir data ") + r.args,
                          "env SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(run.code, r.code) << run.err;
  EXPECT_NE(run.err.find(r.said), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRuns,
    testing::Values(
        Refused{"ConfigNumberPastADouble", "--config f.json", "f.json", R"({"a":1e999})", 2, "the config file f.json"},
        Refused{"ConfigNotAnObject", "--config f.json", "f.json", "[1, 2]", 2, "must hold one JSON object"},
        Refused{"ConfigUnknownKey", "--config f.json", "f.json", R"({"ads": {"fillRate": 1}})", 2,
                "unknown key(s) 'ads.fillRate'"},
        Refused{"ConfigMissing", "--config nothing.json", "", "", 2, "cannot read the config file nothing.json"},
        Refused{"ScriptIsAFolder", "--script folder", "", "", 2, "cannot read the script folder"},
        Refused{"ScriptMissing", "--script none.rws", "", "", 2, "cannot read the script none.rws"},
        Refused{"InfiniteSeconds", "--seconds inf", "", "", 2, "--seconds takes a number of seconds"},
        Refused{"AbsurdSeconds", "--seconds 1e308", "", "", 2, "--seconds takes a number of seconds"},
        Refused{"InfiniteQuitAfter", "--quit-after inf", "", "", 2, "--quit-after takes"},
        Refused{"WindowWithoutScript", "--window", "", "", 2, "--window goes with --script"},
        Refused{"WindowAndHeadless", "--window --script s.rws", "s.rws", "frames 1\n", 2, "cannot both be given"},
        Refused{"FrameLogWithoutAFile", "--frame-log", "", "", 2, "--frame-log needs a value"},
        Refused{"FrameLogInAMissingFolder", "--frame-log nowhere/f.tsv", "", "", 2, "cannot write the frame log"}),
    [](const testing::TestParamInfo<Refused>& p) { return std::string(p.param.name); });

// Without a display SDL would settle for a driver that shows nothing.
TEST(App, NoDisplayIsSaidAndSuggestsHeadless) {
  engine::testkit::TempFolder tmp;
  const Outcome run = runGame(tmp.path(), "--data-dir data --quit-after 2",
                          "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST(App, FreshDataEmptiesOnlyTheGamesOwnFolder) {
  engine::testkit::TempFolder tmp;
  fs::create_directories(tmp / "checkout" / "src");
  std::ofstream(tmp / "checkout" / "src" / "main.cpp") << "keep";
  Outcome r = runGame(tmp.path(), "--headless --data-dir checkout --fresh-data --seconds 0", "env SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("refusing to empty"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(tmp / "checkout" / "src" / "main.cpp"));

  r = runGame(tmp.path(), "--headless --data-dir own --fresh-data --seconds 0", "env SDL_VIDEODRIVER=dummy");
  ASSERT_EQ(r.code, 0) << r.err;
  std::ofstream(tmp / "own" / "extra.txt") << "game run leftovers";
  r = runGame(tmp.path(), "--headless --data-dir own --fresh-data --seconds 0", "env SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(fs::exists(tmp / "own" / "extra.txt"));
}

// SDL's event queue runs headless too (the driver's keys come through it);
// it must not take Ctrl-C over, or a headless run could no longer be stopped.
TEST(App, AHeadlessRunStillStopsOnCtrlC) {
  engine::testkit::TempFolder tmp;
  const std::string cmd = "cd '" + tmp.path().string() +
                          "' && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                          "timeout --preserve-status -s INT -k 10 1 " RUNWAY_BINARY " --content " RUNWAY_TEST_FIXTURES
                          "/driver --headless --data-dir data --seconds 604800 >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT) << "ended by the interrupt, not killed 10 s after it";
}

// One line per frame after the header, each with its fields: what the scene
// entry script reads.
TEST(App, TheFrameLogHasALinePerFrame) {
  engine::testkit::TempFolder tmp;
  std::ofstream(tmp / "s.rws") << "frames 5\n";
  const Outcome r = runGame(tmp.path(), "--headless --data-dir data --frame-log f.tsv --script s.rws",
                            "env SDL_VIDEODRIVER=dummy");
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(tmp / "f.tsv");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "frame\tstart_ms\twork_ms\tupdate_ms\tdraw_ms\tdrawn\tscene");
  int frames = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int frame = -1, drawn = -1;
    double start = -1, work = -1, update = -1, draw = -1;
    std::string scene;
    fields >> frame >> start >> work >> update >> draw >> drawn >> scene;
    EXPECT_EQ(frame, frames) << line;
    EXPECT_TRUE(start >= 0 && work >= update && update >= 0 && draw >= 0) << line;
    EXPECT_EQ(drawn, 0) << "headless frames are drawn only for a shot: " << line;
    EXPECT_EQ(scene, "Idle") << line;
    ++frames;
  }
  EXPECT_EQ(frames, 5);
}

TEST(App, AnUnwritableLogIsSaidOnStandardError) {
  engine::testkit::TempFolder tmp;
  fs::create_directories(tmp / "data" / "runway.log");  // root ignores permissions; a folder cannot be appended to
  const Outcome r = runGame(tmp.path(), "--headless --data-dir data --seconds 0", "env SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("no log file"), std::string::npos) << r.err;
}

// A scene file that cannot be read, in a copy of the game's content: the
// player gets a notice and a way on instead of a screen that never moves on,
// and the game keeps running. The first scene has nothing to show a notice
// over, so the run stops there with a message naming the file.
struct BrokenScene {
  const char* name;
  const char* scene;   // its file in the copy is cut short
  const char* script;  // played on the copy
  int code;
  const char* said;    // on standard error ("" for nothing in particular)
};

void PrintTo(const BrokenScene& c, std::ostream* os) { *os << c.name; }

class BrokenScenes : public testing::TestWithParam<BrokenScene> {};

TEST_P(BrokenScenes, LeaveTheGameRunningWithAWayOn) {
  engine::testkit::TempFolder tmp;
  const BrokenScene& c = GetParam();
  const fs::path real = RUNWAY_TEST_CONTENT;
  const fs::path copy = tmp / "content";
  fs::create_directories(copy / "scenes");
  for (const char* folder : {"art", "fonts", "prefabs", "sounds"}) fs::create_directory_symlink(real / folder, copy / folder);
  for (const auto& entry : fs::directory_iterator(real / "scenes"))
    fs::create_symlink(entry.path(), copy / "scenes" / entry.path().filename());
  const fs::path broken = copy / "scenes" / (std::string(c.scene) + ".json");
  fs::remove(broken);
  std::ofstream(broken) << R"({"objects": [{"name": "Canvas", "children": [)";
  std::ofstream(tmp / "s.rws") << c.script;
  const Outcome r = runGame(tmp.path(),
                            "--headless --seed 1 --content content --data-dir data --config " RUNWAY_TEST_FIXTURES
                            "/promo/loopback_closed_port.json --script s.rws",
                            "env SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(r.code, c.code) << r.err;
  EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("s.rws:"), std::string::npos) << "no check failed, no line was malformed: " << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScenes,
    testing::Values(
        // The menu's play button leads to a broken scene: back to a fresh main menu.
        BrokenScene{"NextScene", "Selection",
                    "until Canvas/Dialog active 1\ntap Canvas/Dialog/Card/Yes\nuntil scene MyMainMenu 8\n"
                    "tap Canvas/PlayButton\nuntil SceneError active 6\nexpect scene MyMainMenu\n"
                    "expect field SceneErrorScreen.leadsHome true\nexpect log Scene file error\n"
                    "tap SceneError/Card/Way\nuntil SceneError gone 1\nexpect scene MyMainMenu\n"
                    "expect Canvas/LoadingPanel inactive\nwait 2\n",
                    0, ""},
        // The splash leads to a broken main menu: the way on closes the game (the back key presses it).
        BrokenScene{"HomeScene", "MyMainMenu",
                    "until Canvas/Dialog active 1\ntap Canvas/Dialog/Card/Yes\nuntil SceneError active 8\n"
                    "expect scene Splash\nexpect field SceneErrorScreen.leadsHome false\nkey back\n"
                    "expect scene NeverReached\n",
                    2, ""},
        BrokenScene{"FirstScene", "Consent", "frames 1\n", 2, "the first scene 'Consent' could not be loaded: scenes/Consent.json"}),
    [](const testing::TestParamInfo<BrokenScene>& p) { return std::string(p.param.name); });

// What the start reads before the first scene (the save's sound switches,
// the preferences) being FIFOs must not hold it up: each is skipped with a line.
TEST(App, FifosInPlaceOfTheDataFilesDoNotStopTheStart) {
  engine::testkit::TempFolder tmp;
  fs::create_directories(tmp / "data");
  for (const char* name : {"SavedGame.json", "prefs.json"}) ASSERT_EQ(::mkfifo((tmp / "data" / name).c_str(), 0644), 0);
  const Outcome r = runGame(tmp.path(), "--headless --data-dir data --seconds 0", "env SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(r.code, 0) << r.err;
  std::ifstream in(tmp / "data" / "runway.log");
  std::stringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find("prefs.json is corrupt (it is not a regular file)"), std::string::npos) << log.str();
}

}  // namespace
