#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

// The engine layer knows nothing of the game: dependencies point one way, so
// the platform can be tested, reused and reasoned about on its own.
TEST(Layering, NoPlatformFileIncludesAGameHeader) {
  const fs::path platform = fs::path(RUNWAY_TEST_CONTENT).parent_path() / "src" / "platform";
  ASSERT_TRUE(fs::is_directory(platform)) << platform;
  // "game/...", and the same reached through relative steps ("../../game/...").
  const std::regex gameInclude(R"(^\s*#\s*include\s*[<"](\.\./)*(src/)?game/)");
  std::string offenders;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(platform)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, gameInclude))
        offenders += "\n  " + fs::relative(entry.path(), platform.parent_path()).string() + ":" + std::to_string(n) +
                     ": " + line;
  }
  EXPECT_GT(files, 20) << "the platform sources were not found under " << platform;
  EXPECT_TRUE(offenders.empty()) << "src/platform must not include game headers; move what they need into the "
                                    "platform layer or pass it in from the game:"
                                 << offenders;
}
