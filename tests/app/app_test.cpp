// The binary as a new user meets it: bad command lines, bad outside files and
// odd data folders end with a message on standard error and a failure code,
// never an abort, a run that never ends or a lost file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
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

// Runs the game in `cwd` with `args` after `env` (e.g. "env -u DISPLAY", which may set
// SDL_AUDIODRIVER over the dummy one); time-limited so
// a run that would never end fails the test instead of hanging it.
Outcome runGame(const fs::path& cwd, const std::string& args, const std::string& env = "") {
  const fs::path err = cwd / "stderr.txt";
  const std::string cmd = "cd '" + cwd.string() + "' && env SDL_AUDIODRIVER=dummy " + env +
                          " timeout 20 " RUNWAY_BINARY " --content " RUNWAY_TEST_FIXTURES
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
        Refused{"ScriptArgWithoutScript", "--script-arg MODE=FashionSagaMode", "", "", 2, "--script-arg goes with --script"},
        Refused{"ScriptArgWithoutValue", "--script s.rws --script-arg MODE=", "s.rws", "frames 1\n", 2,
                "--script-arg takes NAME=VALUE"},
        Refused{"ScriptArgTwice", "--script s.rws --script-arg M=1 --script-arg M=2", "s.rws", "frames ${M}\n", 2,
                "--script-arg M is given twice"},
        Refused{"ScriptArgNobodyUses", "--script s.rws --script-arg MDOE=x", "s.rws", "frames 1\n", 2,
                "--script-arg MDOE is used nowhere in s.rws"},
        Refused{"InfiniteSeconds", "--seconds inf", "", "", 2, "--seconds takes a number of seconds"},
        Refused{"AbsurdSeconds", "--seconds 1e308", "", "", 2, "--seconds takes a number of seconds"},
        Refused{"InfiniteQuitAfter", "--quit-after inf", "", "", 2, "--quit-after takes"},
        Refused{"WindowWithoutScript", "--window", "", "", 2, "--window goes with --script"},
        Refused{"WindowAndHeadless", "--window --script s.rws", "s.rws", "frames 1\n", 2, "cannot both be given"},
        Refused{"FrameLogWithoutAFile", "--frame-log", "", "", 2, "--frame-log needs a value"},
        Refused{"FrameLogInAMissingFolder", "--frame-log nowhere/f.tsv", "", "", 2, "cannot write the frame log"}),
    [](const testing::TestParamInfo<Refused>& p) { return std::string(p.param.name); });

// Without a display SDL would settle for a driver that shows nothing. The
// run says so in one line with the real cause, before any sound device is
// tried (ALSA prints its own complaints on standard error).
TEST(App, NoDisplayIsSaidAndSuggestsHeadless) {
  struct Case {
    const char* env;
    const char* said;
  };
  for (const Case& c : {Case{"-u DISPLAY -u WAYLAND_DISPLAY", "there is no display (DISPLAY and WAYLAND_DISPLAY are unset)"},
                        Case{"-u WAYLAND_DISPLAY DISPLAY=:5791", "the display ':5791' (DISPLAY) cannot be reached"}}) {
    SCOPED_TRACE(c.env);
    engine::testkit::TempFolder tmp;
    const Outcome run = runGame(tmp.path(), "--data-dir data --quit-after 2",
                                std::string("env -u SDL_VIDEODRIVER ") + c.env +
                                    " SDL_AUDIODRIVER=alsa ALSA_CARD=runway-no-such-card"
                                    " ASAN_OPTIONS=detect_leaks=0");  // the X and D-Bus libraries keep what they took
    EXPECT_EQ(run.code, 3) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// A folder the game did not make is never claimed, so --fresh-data refuses it;
// in a folder it did make, --fresh-data takes only the game's own files.
TEST(App, FreshDataEmptiesOnlyTheGamesOwnFolder) {
  engine::testkit::TempFolder tmp;
  const char* const users[] = {"src/main.cpp", ".git/HEAD", "extra.txt"};
  auto writeUsers = [&](const fs::path& dir) {
    for (const char* file : users) {
      fs::create_directories((dir / file).parent_path());
      std::ofstream(dir / file) << "keep";
    }
  };
  auto readBack = [](const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  writeUsers(tmp / "checkout");
  Outcome r = runGame(tmp.path(), "--headless --data-dir checkout --seconds 0.1", "env SDL_VIDEODRIVER=dummy");
  ASSERT_EQ(r.code, 0) << r.err;
  r = runGame(tmp.path(), "--headless --data-dir checkout --fresh-data --seconds 0", "env SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("refusing to empty"), std::string::npos) << r.err;
  for (const char* file : users) EXPECT_EQ(readBack(tmp / "checkout" / file), "keep") << file;

  r = runGame(tmp.path(), "--headless --data-dir own --fresh-data --seconds 0", "env SDL_VIDEODRIVER=dummy");
  ASSERT_EQ(r.code, 0) << r.err;
  writeUsers(tmp / "own");
  std::ofstream(tmp / "own" / "SavedGame.json") << "{}";
  fs::create_directories(tmp / "own" / "raster-cache" / "0a");
  r = runGame(tmp.path(), "--headless --data-dir own --fresh-data --seconds 0", "env SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(r.code, 0) << r.err;
  for (const char* file : users) EXPECT_EQ(readBack(tmp / "own" / file), "keep") << file;
  EXPECT_FALSE(fs::exists(tmp / "own" / "SavedGame.json"));
  EXPECT_FALSE(fs::exists(tmp / "own" / "raster-cache"));
  EXPECT_NE(readBack(tmp / "own" / "runway.log").find("it left 3 entries that are not the game's: '.git', 'extra.txt', 'src'"),
            std::string::npos)
      << readBack(tmp / "own" / "runway.log");
}

// A command line the game cannot use stops before it changes anything: no data
// folder made or emptied, the frame log's file as it was.
struct BadCommandLine {
  const char* name;
  const char* args;
  const char* said;
};

class BadCommandLines : public testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLines, StopWithExitTwoAndChangeNothing) {
  engine::testkit::TempFolder tmp;
  const BadCommandLine& c = GetParam();
  std::ofstream(tmp / "s.rws") << "frames 1\n";
  std::ofstream(tmp / "bad.rws") << "frames many\n";
  std::ofstream(tmp / "unknown.json") << R"({"nope": 1})";
  std::ofstream(tmp / "dot.json") << R"({".ads.direct.x": 1})";
  std::ofstream(tmp / "dot-key.json") << R"({".ads.mediationSdkKey": "k", "promo..listAddress": "x"})";
  std::ofstream(tmp / "keep.tsv") << "keep";
  std::ofstream(tmp / "file.txt") << "keep";
  const Outcome run = runGame(tmp.path(), c.args, "env SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(run.code, 2) << run.err;
  EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(tmp / "data")) << "a data folder was made";
  for (const char* file : {"keep.tsv", "file.txt"}) {
    std::ifstream in(tmp / file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep") << file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    testing::Values(
        BadCommandLine{"FreshDataWithoutDataDir", "--headless --fresh-data --seconds 0", "--fresh-data goes with --data-dir"},
        BadCommandLine{"DataDirIsAFile", "--headless --data-dir file.txt --seconds 0", "cannot create the data folder"},
        BadCommandLine{"EmptyDataDir", "--headless --data-dir '' --fresh-data --seconds 0", "--data-dir needs a value"},
        BadCommandLine{"EmptyScript", "--data-dir data --script ''", "--script needs a value"},
        BadCommandLine{"SecondsInAWindow", "--data-dir data --seconds 1", "--seconds goes with --headless"},
        BadCommandLine{"SecondsWithAScript", "--headless --data-dir data --seconds 1 --script s.rws", "cannot both be given"},
        BadCommandLine{"QuitAfterHeadless", "--headless --data-dir data --quit-after 1", "--quit-after goes with a window"},
        BadCommandLine{"QuitAfterWithAScript", "--window --script s.rws --data-dir data --quit-after 1", "cannot both be given"},
        BadCommandLine{"QuitAfterZero", "--data-dir data --quit-after 0", "--quit-after takes more than 0 seconds"},
        BadCommandLine{"BadConfigKeepsTheFrameLog", "--headless --data-dir data --frame-log keep.tsv --config unknown.json",
                       "unknown key(s) 'nope'"},
        BadCommandLine{"BadScriptKeepsTheFrameLog", "--headless --data-dir data --frame-log keep.tsv --script bad.rws",
                       "bad.rws"},
        BadCommandLine{"ConfigKeyStartingWithADot", "--headless --data-dir data --config dot.json --seconds 0",
                       "empty part (a dot at an end, or two together) '.ads.direct.x'"},
        BadCommandLine{"ConfigKeysWithEmptyParts", "--headless --data-dir data --config dot-key.json --seconds 0",
                       "'.ads.mediationSdkKey', 'promo..listAddress'"}),
    [](const testing::TestParamInfo<BadCommandLine>& p) { return std::string(p.param.name); });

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

namespace {

// A copy of the shipped content made of links, with its own wardrobe folder
// whose files are real copies a test may edit.
fs::path contentWithOwnWardrobes(const engine::testkit::TempFolder& tmp) {
  const fs::path real = RUNWAY_TEST_CONTENT;
  const fs::path copy = tmp / "content";
  fs::create_directories(copy / "wardrobe");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "wardrobe") fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "wardrobe"))
    fs::copy_file(entry.path(), copy / "wardrobe" / entry.path().filename());
  return copy;
}

void replaceOnce(const fs::path& file, const std::string& from, const std::string& to) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  std::string s = text.str();
  const std::size_t at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  s.replace(at, from.size(), to);
  std::ofstream(file, std::ios::trunc) << s;
}

}  // namespace

// A designer's price change in one wardrobe file shows on the next start
// (no rebuild: the game reads its content folder), is what the purchase
// charges, and stays in that mode.
TEST(App, APriceChangedInAWardrobeFileIsShownAndChargedInThatModeOnly) {
  engine::testkit::TempFolder tmp;
  contentWithOwnWardrobes(tmp);
  replaceOnce(tmp / "content" / "wardrobe" / "BridalFashiomMode.json",
              R"("picture": "wardrobe/BridalFashiomMode/Dress_03", "score": 9250, "locked": true, "unlock": "coins", "price": 250})",
              R"("picture": "wardrobe/BridalFashiomMode/Dress_03", "score": 9250, "locked": true, "unlock": "coins", "price": 1234})");
  const std::string args = "--headless --seed 1 --content content --config " RUNWAY_TEST_FIXTURES
                           "/promo/loopback_closed_port.json --script s.rws ";
  std::ofstream(tmp / "s.rws") << R"(until Canvas/Dialog active 1
tap Canvas/Dialog/Card/Yes
until scene MyMainMenu 6
adnet direct rewarded length 2
call MyMainMenu.Play BridalFashiomMode
until scene BridalFashiomMode 6
wait 3
expect field MyAdsManager.isDirectRewardedAvailable true
expect Canvas/Wardrobe/Strips/Dress/Content/Item03/Coin/Price text 1234
expect Canvas/Wardrobe/Strips/Dress/Content/Item04/Coin/Price text 500
tap Canvas/Wardrobe/Strips/Dress/Content/Item03
expect Canvas/CoinPanel/Card/Price text 1234
tap Canvas/CoinPanel/Card/GetCoins
tap Canvas/NeedMoreCoins/Card/Watch
wait 4
expect save Coins 2000
tap Canvas/CoinPanel/Card/Buy
expect save Coins 766
expect save casualProps.dressLocked[3] false
expect field BridalFashiomMode.dressValue 9250
)";
  Outcome r = runGame(tmp.path(), args + "--data-dir bridal", "env SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(r.code, 0) << r.err;
  std::ofstream(tmp / "s.rws", std::ios::trunc) << R"(until Canvas/Dialog active 1
tap Canvas/Dialog/Card/Yes
until scene MyMainMenu 6
call MyMainMenu.Play DressUpDashMode
until scene DressUpDashMode 6
expect Canvas/Wardrobe/Strips/Dress/Content/Item03/Coin/Price text 250
tap Canvas/Wardrobe/Strips/Dress/Content/Item03
expect Canvas/CoinPanel/Card/Price text 250
)";
  r = runGame(tmp.path(), args + "--data-dir dash", "env SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(r.code, 0) << r.err;
}
