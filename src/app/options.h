#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <map>
#include <string>

namespace runway {

struct Options {
  bool help = false;
  bool headless = false;
  bool window = false;             // with a script: play it in a real window (benchmarks, looking)
  bool freshData = false;          // remove the game's files from dataDir first (tests); needs dataDir
  std::filesystem::path dataDir;   // empty: the platform's per-user folder
  std::optional<std::uint64_t> seed;
  std::string scene;               // empty: the first scene of the scene list
  std::filesystem::path script;
  std::map<std::string, std::string> scriptArgs;  // --script-arg NAME=VALUE: ${NAME} in the script
  std::filesystem::path contentDir;
  std::filesystem::path configFile;
  double seconds = 10;             // headless without a script: how long to run
  std::filesystem::path frameLog;  // empty: none (app/frame_log.h)
  double quitAfter = 0;            // windowed: close after this many real seconds (smoke tests); 0: not given
};

std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usageText();
// The content folder: next to the binary, the source tree it was built from,
// or the install location.
std::filesystem::path findContentDir(const char* argv0);

}  // namespace runway
