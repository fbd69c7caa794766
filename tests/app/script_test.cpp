/*
 * Plays small scripts against an engine holding one hand-built scene and checks the result, the
 * messages and the state left behind. Most tests go through one fixture that parses the text or
 * loads a file, refuses it before the first frame if it is malformed, and otherwise runs it in
 * fixed steps of 1/60 s while collecting what goes to stderr. The scripts act on a test component
 * whose operations and fields are registered by name, so the tests can look at its members
 * directly afterwards. Tables of cases cover refused lines, failed checks and broken includes,
 * each with a fragment its message must contain. One test starts the real binary instead and looks
 * only at its exit codes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script.h"
#include "platform/core/log.h"
#include "platform/data/type_builder.h"
#include "platform/services/temp_folder.h"
#include "platform/ui/button.h"

namespace fs = std::filesystem;
using runway::Script;
using runway::ScriptResult;
using runway::ScriptRunner;

namespace {

// The order matters: an enumerator's value is the index of its name in the table below.
enum class Phase { Dressing, Judging };

}  // namespace

// A specialisation has to stand in a namespace enclosing engine, so the unnamed namespace closes
// before it and opens again after it. It also has to come before describe() below, which registers
// a field of this type.
template <>
struct engine::EnumNames<Phase> {
  // Phase::Judging has the value 1 and so reads as names[1], "Judging". A new enumerator needs its
  // name at the same position.
  static constexpr const char* names[] = {"Dressing", "Judging"};
};

namespace {

// A readable test name from a script line: "wait 1e-310" -> "wait_1e_310".
std::string caseName(std::size_t index, std::string_view line) {
  // The index keeps names unique when two lines differ only in characters that become underscores;
  // GoogleTest does not accept two cases of one name. "wait -1", at index 2, gives "2_wait__1".
  std::string name = std::to_string(index) + "_";
  // isalnum is undefined for a negative char, hence the cast. GoogleTest wants letters, digits and
  // underscores, so spaces, slashes and the line breaks of longer scripts are all replaced.
  for (char ch : line) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

// The component the scripts drive. Its operations change members that tests read back either from
// a script, by registered name, or straight through Driver::counter.
class Counter : public engine::Component {
 public:
  int total = 0;
  std::string last;
  // Starts at the second enumerator, so a check that finds "Judging" cannot pass by reading the
  // first name of the table.
  Phase phase = Phase::Judging;
  bool ready = true;
  // One half is exact in binary, so the dump test can compare it with 0.5 without a tolerance.
  float speed = 0.5f;
  void add(int n) { total += n; }
  void name(std::string s) { last = std::move(s); }
  void hide() { object().setActive(false); }
  // The call is delayed and made by name, so the string has to follow any renaming of the method.
  // The two seconds matter to the scripts: they wait up to 3 s for the effect, and one test
  // expects the clock at 600 + 2 = 602.
  void hideLater() { invoke("hide", 2.0f); }
  void destroyLater() { invoke("destroyNow", 2.0f); }
  // Destroys the whole object, this component with it. The script that calls this directly lets
  // one frame pass before it checks the object.
  void destroyNow() { engine::destroy(object()); }
  static void describe(engine::TypeBuilder<Counter>& t) {
    t.operation("add", &Counter::add).operation("name", &Counter::name).operation("hide", &Counter::hide)
        .operation("hideLater", &Counter::hideLater).operation("destroyLater", &Counter::destroyLater)
        .operation("destroyNow", &Counter::destroyNow);
    // speed is registered as a setting and the others as fields. A dump lists the two groups
    // apart, while "expect field" reads from both.
    t.setting("speed", &Counter::speed).field("total", &Counter::total).field("phase", &Counter::phase)
        .field("ready", &Counter::ready).field("last", &Counter::last);
  }
};

// An engine with one idle scene, and the means to play scripts on it. counter and button point
// into the scene tree, which owns them, so neither may be used once a script has destroyed its
// object. The scene source and the button's listener capture this, so a Driver has to stay where
// it was built.
struct Driver {
  engine::Engine engine;
  runway::DriverHooks hooks;
  Counter* counter = nullptr;
  engine::Button* button = nullptr;
  int presses = 0;
  std::string errors;

  Driver() {
    engine::setLogToStdout(false);
    engine::registerComponent<Counter>("Counter");
    engine.setSceneList({"Idle"});
    // Builds the same tree whatever scene name is asked for. Paths in scripts start below the
    // root, hence "Panel/Box" and not "root/Panel/Box".
    engine.setSceneSource([this](const std::string&) {
      auto root = std::make_unique<engine::Object>("root");
      engine::Object* panel = root->createChild("Panel");
      // Box is created before Go, and the dump test counts on that order when it looks for
      // Panel/Box at index 1.
      counter = &panel->createChild("Box")->addComponent<Counter>();
      button = &panel->createChild("Go")->addComponent<engine::Button>();
      button->addListener([this] { ++presses; });
      return root;
    });
    // Runs the source above, so counter and button are set from here on. The scene list and the
    // source have to be in place first.
    engine.loadSceneNow("Idle");
  }
  ScriptResult run(const std::string& text) {
    std::string error;
    // The order in which the two arguments are evaluated is not fixed. It does no harm because
    // play() takes error by reference and reads it only after the parse has filled it in.
    return play(Script::parse(text, "t.rws", error), error);
  }
  ScriptResult runFile(const fs::path& file, const runway::ScriptArgs& args) {
    std::string error;
    return play(Script::load(file, args, error), error);
  }
  // Turns both outcomes into a result plus errors. Without a script the parse message becomes
  // errors and no frame runs; otherwise errors is whatever the run wrote to stderr. Each call
  // replaces the text of the one before, while the engine keeps its state from run to run.
  ScriptResult play(const std::optional<Script>& script, const std::string& error) {
    if (!script) {
      errors = error;
      return ScriptResult::Malformed;
    }
    // The callback moves the engine on by the same 1/60 s the runner is told a frame lasts. The
    // two have to agree, or waits counted in frames would come out at the wrong length.
    ScriptRunner runner(engine, hooks, [this] { engine.frame(1.0 / 60.0); }, 1.0 / 60.0);
    // GoogleTest allows one capture of stderr at a time, so a test must not start its own around a
    // run. Capturing stdout as well is fine.
    testing::internal::CaptureStderr();
    ScriptResult r = runner.run(*script);
    errors = testing::internal::GetCapturedStderr();
    return r;
  }
};

struct MalformedCase {
  const char* line;
  const char* says;
};

// GoogleTest finds this by the argument's type and prints the script line for a failing case,
// where it would otherwise show the bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.line; }

class MalformedScripts : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedScripts, NameTheLine) {
  Driver d;
  EXPECT_EQ(d.run("# header\nframes 1\n" + std::string(GetParam().line) + "\n"), ScriptResult::Malformed);
  EXPECT_NE(d.errors.find("t.rws:3:"), std::string::npos) << d.errors;
  EXPECT_NE(d.errors.find(GetParam().says), std::string::npos) << d.errors;
}

// Numbers that could never finish, or would throw while running, are refused up front.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedScripts,
                         ::testing::Values(MalformedCase{"jump 3", "a command: wait, frames, tap, press"},
                                           MalformedCase{"wait soon", "wait SECONDS"},
                                           MalformedCase{"wait -1", "wait SECONDS"},
                                           MalformedCase{"wait 1e-310", "from 0 to 86400"},
                                           MalformedCase{"wait 1e999", "wait SECONDS"},
                                           MalformedCase{"wait inf", "wait SECONDS"},
                                           MalformedCase{"wait nan", "wait SECONDS"},
                                           MalformedCase{"wait 1e9", "wait SECONDS"},
                                           MalformedCase{"frames 2.5", "frames N"},
                                           MalformedCase{"frames 99999999999", "frames N"},
                                           MalformedCase{"until Panel visible 3", "until PATH"},
                                           MalformedCase{"until scene Idle nan", "until scene NAME TIMEOUT"},
                                           MalformedCase{"until scene Idle inf", "until scene NAME TIMEOUT"},
                                           MalformedCase{"until Panel active -2", "until PATH"},
                                           MalformedCase{"expect Panel", "expect PATH"},
                                           MalformedCase{"expect field Counter 3", "expect field TYPE.NAME VALUE"},
                                           MalformedCase{"expect field Counter.total", "expect field TYPE.NAME"},
                                           MalformedCase{"call Counter", "TYPE.OPERATION"},
                                           MalformedCase{"press", "press PATH"},
                                           MalformedCase{"tap", "tap PATH"},
                                           MalformedCase{"hold Panel/Box", "hold PATH SECONDS"},
                                           MalformedCase{"hold Panel/Box -1", "hold PATH SECONDS"},
                                           MalformedCase{"framecpu soon", "framecpu N"},
                                           MalformedCase{"drawlog", "drawlog DIR"},
                                           MalformedCase{"key space", "key escape|back|left|right|up|down|enter"},
                                           MalformedCase{"key", "key escape|back"}),
                         [](const auto& p) { return caseName(p.index, p.param.line); });

// The delayed hide comes 2 s after the long wait, inside the 3 s limit, so the clock ends near 600
// + 2 = 602; the tolerance of 0.05 s is three frames. "Ada Lovelace" shows that an argument keeps
// its space, and the first line that a comment may follow a command.
TEST(Script, ChecksPassAndTimeAdvancesByGameTime) {
  Driver d;
  EXPECT_EQ(d.run("wait 600  # ten minutes of an idle scene\n"
                  "expect scene Idle\n"
                  "expect Panel/Box active\n"
                  "call Counter.add 5\n"
                  "call Counter.add 2\n"
                  "call Counter.name Ada Lovelace\n"
                  "call Counter.hideLater\n"
                  "until Panel/Box inactive 3\n"),
            ScriptResult::Passed)
      << d.errors;
  EXPECT_EQ(d.counter->total, 7);
  EXPECT_EQ(d.counter->last, "Ada Lovelace");
  EXPECT_NEAR(d.engine.clock().time, 602.0, 0.05);
}

struct StateCase {
  const char* script;
  ScriptResult result;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.script; }

class ObjectStates : public ::testing::TestWithParam<StateCase> {};

// A destroyed object is no longer shown: it counts as inactive, and as gone.
TEST_P(ObjectStates, GoneCountsAsInactive) {
  Driver d;
  EXPECT_EQ(d.run(GetParam().script), GetParam().result) << d.errors;
}

// The delayed cases act after 2 s and are given 3 s. The last one marks the difference between the
// two states: a hidden object is inactive but still exists, so waiting for it to be gone runs out
// of time.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectStates,
    ::testing::Values(StateCase{"call Counter.destroyLater\nuntil Panel/Box inactive 3\n", ScriptResult::Passed},
                      StateCase{"call Counter.destroyLater\nuntil Panel/Box gone 3\n", ScriptResult::Passed},
                      StateCase{"call Counter.destroyNow\nframes 1\nexpect Panel/Box inactive\nexpect Panel/Box gone\n",
                                ScriptResult::Passed},
                      StateCase{"call Counter.hideLater\nuntil Panel/Box gone 3\n", ScriptResult::Failed}),
    [](const auto& p) { return caseName(p.index, p.param.script); });

// expected and found hold the start of the text after each label in the message, not the whole of
// it.
struct FailCase {
  const char* script;
  const char* expected;
  const char* found;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.script; }

class FailingChecks : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailingChecks, PrintLineExpectedAndFound) {
  Driver d;
  EXPECT_EQ(d.run(std::string("frames 1\n") + GetParam().script), ScriptResult::Failed);
  EXPECT_NE(d.errors.find("t.rws:2: "), std::string::npos) << d.errors;
  EXPECT_NE(d.errors.find(std::string("expected: ") + GetParam().expected), std::string::npos) << d.errors;
  EXPECT_NE(d.errors.find(std::string("found:    ") + GetParam().found), std::string::npos) << d.errors;
}

// No hooks are installed here, so commands that need a renderer, a pointer, a keyboard or a save
// record parse well and then fail as checks with a reason. "framecpu 0" is likewise a failed
// check, whereas "framecpu soon" is refused as malformed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingChecks,
    ::testing::Values(FailCase{"expect scene Splash", "scene Splash", "scene Idle"},
                      FailCase{"expect Panel/Box inactive", "inactive", "active"},
                      FailCase{"expect Panel/Nope active", "active", "no object at Panel/Nope"},
                      FailCase{"until Panel/Box inactive 0.5", "inactive within 0.5 s", "active"},
                      FailCase{"expect Panel/Box gone", "gone", "active"},
                      FailCase{"expect log never written", "a log line containing \"never written\"", "none"},
                      FailCase{"call Missing.add 1", "an active Missing", "none"},
                      FailCase{"call Counter.add many", "an argument add accepts", "many"},
                      FailCase{"expect save Coins 0", "Coins = 0", "no progress record"},
                      FailCase{"shot /tmp/x.png", "a screenshot", "this build has no renderer yet"},
                      FailCase{"drawlog /tmp/x", "a draw log", "this build has no renderer"},
                      FailCase{"framecpu 0", "at least one frame to measure", "0"},
                      FailCase{"tap Panel/Box", "a pointer to tap with", "no UI layer in this build"},
                      FailCase{"hold Panel/Box 1", "a pointer to hold with", "no UI layer in this build"},
                      FailCase{"press Panel/Go", "a button to press", "no UI layer in this build"},
                      FailCase{"key back", "a keyboard to press keys on", "no UI layer in this build"},
                      FailCase{"expect field Counter.total 9", "Counter.total = 9", "0"},
                      FailCase{"expect field Counter.phase Dressing", "Counter.phase = Dressing", "Judging"},
                      FailCase{"expect field Counter.nope 1", "Counter field nope", "no such field or setting (fields: total"},
                      FailCase{"expect field Missing.total 1", "an active Missing", "none"}),
    [](const auto& p) { return caseName(p.index, p.param.script); });

// The window benchmark reads the figure from this line; the frames are the script's own.
TEST(Script, FrameCpuRunsItsFramesAndSaysWhatTheyCost) {
  Driver d;
  // Counted as a difference, so the test does not depend on how many frames had run before the
  // script.
  const std::uint64_t before = d.engine.clock().frame;
  testing::internal::CaptureStdout();
  EXPECT_EQ(d.run("framecpu 30\n"), ScriptResult::Passed) << d.errors;
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(d.engine.clock().frame - before, 30u);
  EXPECT_NE(out.find("Frame CPU: "), std::string::npos) << out;
  EXPECT_NE(out.find(" ms per frame over 30 frames"), std::string::npos) << out;
}

TEST(Script, FailedUntilStopsAfterItsTimeout) {
  Driver d;
  // Had the run gone on, the 1000 frames would have added about 16.7 s to the clock.
  EXPECT_EQ(d.run("until Panel/Box inactive 2\nframes 1000\n"), ScriptResult::Failed);
  EXPECT_NEAR(d.engine.clock().time, 2.0, 0.05) << "the run stops at the failed check";
}

// Under a pause game time stands still; time-outs and waits count frames then.
TEST(Script, PausedGameStillTimesOutAndWaitsEnd) {
  Driver d;
  d.engine.setTimeScale(0);
  EXPECT_EQ(d.run("until Panel/Box inactive 2\n"), ScriptResult::Failed);
  // The 2 s limit at 1/60 s a frame makes 120 frames, and the tolerance leaves room for a frame or
  // so at either end.
  EXPECT_NEAR(static_cast<double>(d.engine.clock().frame), 121, 2) << "about two seconds of frames";
  // A limit of 0 still passes when the condition already holds.
  EXPECT_EQ(d.run("wait 1\nuntil scene Idle 0\n"), ScriptResult::Passed) << d.errors;
}

TEST(Script, FieldsAreReadByNameAndEnumerationsByName) {
  Driver d;
  // The enumeration is compared by its name, "Judging", not by its value 1.
  EXPECT_EQ(d.run("call Counter.add 3\ncall Counter.name Mia\n"
                  "expect field Counter.total 3\nexpect field Counter.phase Judging\n"
                  "expect field Counter.ready true\nexpect field Counter.last Mia\n"
                  "expect field Counter.speed 0.5  # a setting reads the same way\n"),
            ScriptResult::Passed)
      << d.errors;
}

TEST(Script, PressRunsAButtonsHandlersWithoutHitTesting) {
  Driver d;
  // Replaces the empty hooks of the other tests. Pressing works here with a null second argument.
  runway::installUiHooks(d.hooks, nullptr);
  EXPECT_EQ(d.run("press Panel/Go\npress Panel/Go\n"), ScriptResult::Passed) << d.errors;
  EXPECT_EQ(d.presses, 2);
  d.button->setInteractable(false);
  // Pressing a disabled button passes as a command, so only the count of presses can show that no
  // handler ran.
  EXPECT_EQ(d.run("press Panel/Go\n"), ScriptResult::Passed) << d.errors;
  // Enabled again so that the next press is stopped by the hidden object alone.
  d.button->setInteractable(true);
  d.button->object().setActive(false);
  EXPECT_EQ(d.run("press Panel/Go\n"), ScriptResult::Passed) << d.errors;
  EXPECT_EQ(d.presses, 2) << "a disabled or hidden button does nothing, as for a finger";
  EXPECT_EQ(d.run("press Panel/Box\n"), ScriptResult::Failed);
  EXPECT_NE(d.errors.find("no button on Panel/Box"), std::string::npos) << d.errors;
}

TEST(Script, SaveMembersAreReadByPath) {
  Driver d;
  d.hooks.saveRecord = [] {
    // nlohmann turns a braced list into an object when each element is a pair that starts with a
    // string, and into an array otherwise. So casualProps is an object, and dressLocked an array
    // of two with valid indexes 0 and 1.
    return std::optional<nlohmann::json>(
        nlohmann::json{{"Coins", 300}, {"ProfileName", "Mia"}, {"casualProps", {{"dressLocked", {true, false}}}}});
  };
  EXPECT_EQ(d.run("expect save Coins 300\nexpect save ProfileName Mia\nexpect save casualProps.dressLocked[1] false\n"),
            ScriptResult::Passed)
      << d.errors;
  // Index 2 is one past the end: a failed check that names the path, not a malformed script.
  EXPECT_EQ(d.run("expect save casualProps.dressLocked[2] true\n"), ScriptResult::Failed);
  EXPECT_NE(d.errors.find("no element casualProps.dressLocked[2]"), std::string::npos) << d.errors;
}

TEST(Script, DumpWritesEveryObjectWithItsStateIntoNewFolders) {
  Driver d;
  const fs::path dir = fs::temp_directory_path() / ("runway_dump_test-" + std::to_string(::getpid()));
  // Clears what an earlier run may have left, so that the folder "new" does not exist and the dump
  // has to create it.
  fs::remove_all(dir);
  const fs::path out = dir / "new" / "tree.json";
  ASSERT_EQ(d.run("call Counter.add 4\ndump " + out.string() + "\n"), ScriptResult::Passed) << d.errors;
  std::ifstream in(out);
  auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["scene"], "Idle");
  // Panel, Box and Go: the root itself is not listed. This is an ASSERT because the lines below
  // index into the array.
  ASSERT_EQ(j["objects"].size(), 3u);
  EXPECT_EQ(j["objects"][1]["path"], "Panel/Box");
  const auto& counter = j["objects"][1]["components"][0];
  EXPECT_EQ(counter["type"], "Counter");
  EXPECT_EQ(counter["settings"]["speed"], 0.5);
  // Compares the whole object, so a field too many fails as well, such as the setting speed
  // turning up among the fields.
  EXPECT_EQ(counter["fields"], (nlohmann::json{{"total", 4}, {"phase", "Judging"}, {"ready", true}, {"last", ""}}));
  fs::remove_all(dir);
}

// The binary's exit codes: 0 passed, 1 a failed check, 2 a malformed script.
TEST(Binary, ExitCodes) {
  const fs::path dir = fs::temp_directory_path() / ("runway_exit_codes-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Writes the text to a file, plays it with the real binary and returns its exit code. Each call
  // overwrites the same script file.
  auto runScript = [&](const std::string& text) {
    const fs::path script = dir / "s.rws";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // binary reads it.
    std::ofstream(script) << text;
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + RUNWAY_BINARY +
                      " --headless --content " RUNWAY_TEST_FIXTURES "/driver --data-dir " + (dir / "data").string() +
                      " --fresh-data --script " + script.string() + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code itself; the macro takes the code out of
    // it.
    return WEXITSTATUS(status);
  };
  EXPECT_EQ(runScript("wait 1\nexpect Panel active\nexpect Panel/Hidden inactive\n"), 0);
  EXPECT_EQ(runScript("expect Panel/Hidden active\n"), 1);
  // The misspelling is the case under test: an unknown command makes the script malformed.
  EXPECT_EQ(runScript("wiat 1\n"), 2);
  EXPECT_EQ(runScript("wait 1e-310\n"), 2);
  fs::remove_all(dir);
}

// Files of one script and what it includes, written to a folder of its own.
struct ScriptFiles {
  engine::testkit::TempFolder dir;
  explicit ScriptFiles(std::initializer_list<std::pair<const char*, const char*>> files) {
    for (const auto& [name, text] : files) {
      // Needed for names with a folder in them, such as "parts/more.rws".
      fs::create_directories((dir / name).parent_path());
      std::ofstream(dir / name) << text;
    }
  }
  fs::path main() const { return dir / "main.rws"; }
};

TEST(ScriptFile, VariablesAndIncludesMakeOneScriptOfMany) {
  // The include path is relative to the including file, and the arguments reach the included file
  // too: N is used in both files, WHO only in the second.
  ScriptFiles files{{"main.rws", "call Counter.add ${N}  # ${N} in a comment is left alone\ninclude parts/more.rws\n"},
                    {"parts/more.rws", "call Counter.name ${WHO}\nexpect field Counter.total ${N}\nexpect field Counter.last Mia\n"}};
  Driver d;
  EXPECT_EQ(d.runFile(files.main(), {{"N", "3"}, {"WHO", "Mia"}}), ScriptResult::Passed) << d.errors;
  EXPECT_EQ(d.counter->total, 3);
  // A failed check names the included file and its own line, with the values filled in.
  Driver again;
  EXPECT_EQ(again.runFile(files.main(), {{"N", "3"}, {"WHO", "Ada"}}), ScriptResult::Failed);
  EXPECT_NE(again.errors.find("more.rws:3: expect field Counter.last Mia"), std::string::npos) << again.errors;
}

// One refused script: the texts of its two files, the arguments it is given and a fragment of the
// message it must cause.
struct BadScriptCase {
  const char* name;
  const char* main;
  const char* other;  // other.rws
  runway::ScriptArgs args;
  const char* says;
};

void PrintTo(const BadScriptCase& c, std::ostream* os) { *os << c.name; }

class BadScriptFiles : public ::testing::TestWithParam<BadScriptCase> {};

TEST_P(BadScriptFiles, AreRefusedNamingFileAndLine) {
  const BadScriptCase& c = GetParam();
  // Both files are written for each case, but loading starts at main.rws, and other.rws counts
  // only when an include names it.
  ScriptFiles files{{"main.rws", c.main}, {"other.rws", c.other}};
  Driver d;
  EXPECT_EQ(d.runFile(files.main(), c.args), ScriptResult::Malformed);
  EXPECT_NE(d.errors.find(c.says), std::string::npos) << d.errors;
  EXPECT_EQ(d.counter->total, 0) << "nothing of a refused script runs";
}

// Each main.rws opens with a valid call that would make the total 1, so a total of 0 proves that
// the whole script, includes and arguments too, is checked before anything runs. Values are filled
// in before a command is checked: T=soon turns "wait ${T}" into the malformed "wait soon". In
// IncludeLoop, main.rws leads to other.rws and back, and the error is reported at the line that
// closes the loop.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScriptFiles,
    ::testing::Values(
        BadScriptCase{"UnknownVariable", "call Counter.add 1\nwait ${T}\n", "", {}, "main.rws:2: unknown variable ${T} (no variables"},
        BadScriptCase{"MisspeltVariable", "call Counter.add 1\nframes ${MODDE}\n", "", {{"MODE", "1"}},
                      "main.rws:2: unknown variable ${MODDE} (given: MODE)"},
        BadScriptCase{"UnclosedVariable", "call Counter.add 1\nframes ${N\n", "", {{"N", "1"}},
                      "main.rws:2: '${' without its closing '}'"},
        BadScriptCase{"ValueMakesItMalformed", "call Counter.add 1\nwait ${T}\n", "", {{"T", "soon"}},
                      "main.rws:2: malformed command 'wait soon'"},
        BadScriptCase{"UnusedArgument", "call Counter.add 1\n", "", {{"MODE", "x"}},
                      "--script-arg MODE is used nowhere in"},
        BadScriptCase{"MissingInclude", "call Counter.add 1\ninclude gone.rws\n", "", {},
                      "main.rws:2: cannot read the included script"},
        BadScriptCase{"IncludeOfAFolder", "call Counter.add 1\ninclude .\n", "", {}, "it is not a regular file"},
        BadScriptCase{"IncludeWithoutFile", "call Counter.add 1\ninclude\n", "", {},
                      "main.rws:2: malformed command 'include': expected include FILE"},
        BadScriptCase{"IncludesItself", "call Counter.add 1\ninclude main.rws\n", "", {},
                      "main.rws:2: include loop: main.rws includes main.rws again"},
        BadScriptCase{"IncludeLoop", "call Counter.add 1\ninclude other.rws\n", "frames 1\ninclude main.rws\n", {},
                      "other.rws:2: include loop: main.rws includes other.rws includes main.rws again"},
        BadScriptCase{"MalformedInIncluded", "call Counter.add 1\ninclude other.rws\n", "frames 1\nwait soon\n", {},
                      "other.rws:2: malformed command 'wait soon'"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Script, IncludeNeedsAScriptFromAFile) {
  Driver d;
  // run() hands over bare text, and "t.rws" is only a label for messages, so there is no folder
  // from which to find the included file.
  EXPECT_EQ(d.run("frames 1\ninclude other.rws\n"), ScriptResult::Malformed);
  EXPECT_NE(d.errors.find("t.rws:2: include FILE needs a script read from a file"), std::string::npos) << d.errors;
}

}  // namespace
