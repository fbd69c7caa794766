// The project's tools as a new user meets them: each answers --help with its
// usage and does nothing else, and refuses an argument it does not know with
// exit code 2, before it builds, measures or writes anything.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
  int code;
  std::string out, err;
};

// `command` run from a scratch folder; the timeout only stops a tool that set
// to work instead of answering.
Ran run(const std::string& command) {
  engine::testkit::TempFolder tmp;
  const std::string cmd = "cd '" + tmp.path().string() + "' && timeout 60 " + command + " >out.txt 2>err.txt </dev/null";
  const int status = std::system(cmd.c_str());
  auto read = [&](const char* name) {
    std::ifstream in(tmp / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), read("out.txt"), read("err.txt")};
}

// Every script in tools/ that starts with "#!": the generators, benchmarks and the fuzz driver.
std::vector<fs::path> tools() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(fs::path(RUNWAY_TEST_CONTENT) / ".." / "tools")) {
    std::ifstream in(entry.path());
    std::string first;
    if (entry.is_regular_file() && std::getline(in, first) && first.starts_with("#!")) out.push_back(entry.path());
  }
  return out;
}

TEST(Tools, EachAnswersHelpAndRefusesWhatItDoesNotKnow) {
  const std::vector<fs::path> all = tools();
  ASSERT_GE(all.size(), 10u);
  const bool python = std::system("command -v python3 >/dev/null 2>&1") == 0;
  for (const fs::path& tool : all) {
    SCOPED_TRACE(tool.filename().string());
    struct stat info {};
    ASSERT_EQ(::stat(tool.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR) << "not executable";
    if (tool.extension() == ".py" && !python) continue;  // python3 is for the art, not the build
    const std::string path = "'" + tool.string() + "'";
    const Ran help = run(path + " --help");
    EXPECT_EQ(help.code, 0) << help.err;
    EXPECT_TRUE(help.out.starts_with("usage: ")) << help.out.substr(0, 200);
    const Ran bad = run(path + " --no-such-option");
    EXPECT_EQ(bad.code, 2) << bad.out.substr(0, 200) << bad.err.substr(0, 200);
    EXPECT_NE(bad.err.find("usage: "), std::string::npos) << bad.err.substr(0, 200);
  }
}

// The two programs the build makes for trying things by hand.
TEST(Tools, TheBuiltToolsAnswerHelp) {
  for (const char* tool : {RUNWAY_SAMPLE_HOST, RUNWAY_BARE_REPLAY}) {
    SCOPED_TRACE(tool);
    const Ran help = run(std::string("'") + tool + "' --help");
    EXPECT_EQ(help.code, 0) << help.err;
    EXPECT_TRUE(help.out.starts_with("usage: ")) << help.out << help.err;
    const Ran bad = run(std::string("'") + tool + "' --no-such-option");
    EXPECT_EQ(bad.code, 2) << bad.out;
    EXPECT_NE(bad.err.find("usage: "), std::string::npos) << bad.err;
  }
}

TEST(Tools, TheSampleHostRefusesWhatItCannotServe) {
  struct Case {
    std::string args;
    const char* said;  // on standard error
  };
  const std::string folder = "'" RUNWAY_TEST_FIXTURES "/promo/host' ";
  const std::string port = "PORT is a number from 0 to 65535";
  for (const Case& c : std::vector<Case>{{"", "which folder?"},
                                         {"no-such-folder", "'no-such-folder' is not a folder"},
                                         {"-x", "unknown option '-x'"},
                                         {folder + "http", port.c_str()},
                                         {folder + "70000", port.c_str()},
                                         {folder + "-1", port.c_str()},
                                         {folder + "88o8", port.c_str()},
                                         {folder + "8808 9", "too many arguments"}}) {
    SCOPED_TRACE(c.args);
    const Ran r = run("'" RUNWAY_SAMPLE_HOST "' " + c.args);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
}

}  // namespace
