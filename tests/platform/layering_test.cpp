#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path sourceRoot() { return fs::path(RUNWAY_TEST_CONTENT).parent_path() / "src"; }

bool isSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".inl";
}

// Which folders each folder of src/ may include, directly; what those may
// include it may include too. A folder never reaches itself through this
// table (a test below), so a header that breaks a rule is a cycle in the
// making or a layer skipped upwards.
const std::map<std::string, std::vector<std::string>>& folderRules() {
  static const std::map<std::string, std::vector<std::string>> rules = {
      // The engine layer, bottom up.
      {"platform/core", {}},
      {"platform/data", {"platform/core"}},
      {"platform/services", {"platform/data"}},
      {"platform/ui", {"platform/services"}},
      {"platform/media", {"platform/ui"}},
      {"platform/motion", {"platform/media"}},
      // Our simulated ad networks and their overlay: stand-ins for SDKs, drawn with the ui.
      {"platform/sim", {"platform/ui"}},
      // The browser's side of the seams the desktop fills in core and services.
      {"platform/web", {"platform/services"}},
      // Registers every engine component.
      {"platform", {"platform/motion", "platform/sim"}},
      // The game: subsystems over the engine layer, shared widgets between the scenes.
      {"game/analytics", {"platform"}},
      {"game/ads", {"platform"}},
      {"game/promo", {"platform"}},
      {"game/progress", {"game/analytics"}},
      {"game/settings", {"game/progress"}},
      {"game/lookbook", {"game/analytics"}},
      {"game/widgets", {"game/progress"}},
      {"game/contest", {"game/widgets", "game/settings", "game/lookbook", "game/ads"}},
      {"game/frontend", {"game/widgets", "game/ads"}},
      {"game", {"game/contest", "game/frontend", "game/promo"}},
      {"app", {"game"}},
      {"app/web", {"app"}},
  };
  return rules;
}

// Every folder a folder may include: itself and what its rules reach.
std::set<std::string> reachable(const std::string& folder) {
  std::set<std::string> seen;
  std::function<void(const std::string&)> walk = [&](const std::string& f) {
    auto it = folderRules().find(f);
    if (it == folderRules().end()) return;
    for (const std::string& next : it->second)
      if (seen.insert(next).second) walk(next);
  };
  walk(folder);
  return seen;
}

std::string folderOf(const fs::path& relativeFile) { return relativeFile.parent_path().generic_string(); }

// The folder under src/ a quoted (or <game/...>-style) include names, or empty
// for a library header. "x.h" is the includer's own folder; "../" steps are followed.
std::string includedFolder(const std::string& includer, const std::string& target) {
  static const std::set<std::string> tops = {"app", "game", "platform"};
  fs::path t(target);
  if (!t.has_parent_path()) return includer;
  fs::path resolved;
  const std::string first = t.begin()->string();
  if (first == "." || first == "..") resolved = (fs::path(includer) / t).lexically_normal();
  else if (first == "src") resolved = fs::path(target.substr(4)).lexically_normal();
  else if (tops.contains(first)) resolved = t.lexically_normal();
  else return "";
  return resolved.parent_path().generic_string();
}

}  // namespace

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

TEST(Layering, FolderRulesHaveNoCycle) {
  for (const auto& [folder, uses] : folderRules()) {
    EXPECT_FALSE(reachable(folder).contains(folder)) << folder << " reaches itself through the folder rules";
    for (const std::string& used : uses)
      EXPECT_TRUE(folderRules().contains(used)) << folder << " names " << used << ", which has no rule";
  }
}

// Every include between the folders of src/ follows the rules above, and every
// folder holding sources has a rule: a new folder is placed in the layers
// before it is used, and an include that would close a cycle fails here.
TEST(Layering, EveryIncludeFollowsTheFolderRules) {
  const fs::path src = sourceRoot();
  ASSERT_TRUE(fs::is_directory(src)) << src;
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
  std::string offenders;
  std::set<std::string> unplaced;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || !isSource(entry.path())) continue;
    ++files;
    const fs::path rel = fs::relative(entry.path(), src);
    const std::string folder = folderOf(rel);
    if (!folderRules().contains(folder)) {
      unplaced.insert(folder);
      continue;
    }
    const std::set<std::string> allowed = reachable(folder);
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    for (int n = 1; std::getline(in, line); ++n) {
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = includedFolder(folder, m[1].str());
      if (target.empty() || target == folder || allowed.contains(target)) continue;
      offenders += "\n  " + rel.generic_string() + ":" + std::to_string(n) + ": " + line + "   (" + folder +
                   " may not use " + target + ")";
    }
  }
  EXPECT_GT(files, 100) << "the sources were not found under " << src;
  std::string unplacedList;
  for (const std::string& f : unplaced) unplacedList += " " + f;
  EXPECT_TRUE(unplaced.empty()) << "folders without a rule in folderRules():" << unplacedList;
  EXPECT_TRUE(offenders.empty()) << "includes against the folder rules; move the shared piece to a folder both may "
                                    "use (game/widgets, platform/data, ...) or pass it in from above:"
                                 << offenders;
}
