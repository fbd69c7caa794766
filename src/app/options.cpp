/*
 * Turns the command line into an Options value and finds the content folder. The arguments are
 * read once from left to right; which options go together is checked after that, so their order
 * does not matter to those checks. The first problem ends the parse with an empty result and its
 * reason in `error`. The content folder is the first candidate that holds a scene index.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace runway {
namespace fs = std::filesystem;

namespace {
// A week is 604800 seconds, which also fits the int the error message casts it to.
constexpr double kMaxRunSeconds = 7 * 24 * 3600;
}  // namespace

// The list is written by hand and parseOptions does not read it, so an option added there needs
// its line here too.
std::string usageText() {
  return "usage: runway [options]\n"
         "  --headless          no window, no audio; fixed 1/60 s steps, as fast as the CPU allows\n"
         "  --script FILE       run a driver script (headless); exit 0 passed, 1 failed check, 2 malformed\n"
         "  --script-arg NAME=VALUE  with --script: VALUE for ${NAME} in the script (repeatable)\n"
         "  --window            with --script: play the script in a window, drawn and shown every frame\n"
         "  --seconds S         headless, without a script: run S seconds of game time (default 10)\n"
         "  --data-dir DIR      where the save file, preferences and log live\n"
         "  --fresh-data        with --data-dir: remove the game's files from it first (only from a folder it made)\n"
         "  --seed N            seed the random generator\n"
         "  --scene NAME        start in that scene\n"
         "  --content DIR       scenes and art (default: found from the binary)\n"
         "  --config FILE       JSON setting overrides (keys in the README; unknown keys are refused)\n"
         "  --quit-after S      windowed, without a script: close by itself after S (> 0) real seconds\n"
         "  --frame-log FILE    write each frame's times to FILE (tab-separated; see the README)\n"
         "  --help              this text\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  bool secondsGiven = false;
  // Leaves out the program name, so argc must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An empty value is a slip ("--script $unset"), not a choice: an empty
    // --data-dir would mean the player's own folder.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Moves the loop's own index on, so the value is not read again as an option. `a` was bound
      // before this step and still names the option in the messages.
      out = args[++i];
      if (out.empty()) {
        error = a + " needs a value, not an empty text";
        return false;
      }
      return true;
    };
    // A non-negative number of seconds, at most a week: inf or 1e308 would never end.
    auto seconds = [&](double& out) {
      std::string text;
      if (!value(text)) return false;
      char* end = nullptr;
      out = std::strtod(text.c_str(), &end);
      // Refuses text without a number and text after it, such as `5s`. The range is tested as "not
      // inside" because each comparison with NaN is false, so `nan` is refused as well.
      if (end == text.c_str() || *end || !(out >= 0 && out <= kMaxRunSeconds)) {
        error = a + " takes a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxRunSeconds)) +
                ", not '" + text + "'";
        return false;
      }
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--fresh-data") {
      o.freshData = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      std::uint64_t n = 0;
      // An unsigned from_chars takes no minus sign, so `-1` fails, as does a number beyond 64
      // bits. The pointer check refuses `12x`, where only the 12 was read.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || p != v.data() + v.size()) {
        error = "--seed takes a non-negative integer, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = n;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      o.script = v;
      o.headless = true;
    } else if (a == "--script-arg") {
      if (!value(v)) return std::nullopt;
      const std::size_t eq = v.find('=');
      const std::string name = v.substr(0, eq);
      // A name no line uses is refused once the script is read.
      if (eq == std::string::npos || name.empty() || eq + 1 == v.size()) {
        error = "--script-arg takes NAME=VALUE, neither of them empty, not '" + v + "'";
        return std::nullopt;
      }
      if (!o.scriptArgs.emplace(name, v.substr(eq + 1)).second) {
        error = "--script-arg " + name + " is given twice";
        return std::nullopt;
      }
    } else if (a == "--content") {
      if (!value(v)) return std::nullopt;
      o.contentDir = v;
    } else if (a == "--config") {
      if (!value(v)) return std::nullopt;
      o.configFile = v;
    } else if (a == "--seconds") {
      if (!seconds(o.seconds)) return std::nullopt;
      secondsGiven = true;
    } else if (a == "--quit-after") {
      if (!seconds(o.quitAfter)) return std::nullopt;
      // Zero stands for "not given" in Options, so it cannot be a value as well.
      if (o.quitAfter == 0) {
        error = "--quit-after takes more than 0 seconds (without it a window stays until it is closed)";
        return std::nullopt;
      }
    } else if (a == "--frame-log") {
      if (!value(v)) return std::nullopt;
      o.frameLog = v;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (o.window) {
    // --script alone means headless; --window takes that back, --headless does not.
    if (o.script.empty()) {
      error = "--window goes with --script (a windowed run without a script needs no option)";
      return std::nullopt;
    }
    // --script has already set `headless`, so the flag cannot tell whether --headless was typed.
    // The arguments themselves are searched instead.
    if (std::find(args.begin(), args.end(), "--headless") != args.end()) {
      error = "--window and --headless cannot both be given";
      return std::nullopt;
    }
    o.headless = false;
  }
  // An option the run would not use is refused: the run asked for is not the one that would happen.
  if (!o.scriptArgs.empty() && o.script.empty()) {
    error = "--script-arg goes with --script";
    return std::nullopt;
  }
  if (o.freshData && o.dataDir.empty()) {
    error = "--fresh-data goes with --data-dir DIR: it never empties the player's own data folder";
    return std::nullopt;
  }
  // `seconds` holds 10 from the start, so its value cannot show whether the option was given; the
  // separate flag does.
  if (secondsGiven && (!o.headless || !o.script.empty())) {
    error = o.script.empty() ? "--seconds goes with --headless (a window plays until it is closed; --quit-after S "
                               "closes it by itself)"
                             : "--seconds and --script cannot both be given (a script runs to its end)";
    return std::nullopt;
  }
  if (o.quitAfter > 0 && (o.headless || !o.script.empty())) {
    error = o.headless ? "--quit-after goes with a window (headless, --seconds S sets how long the run is)"
                       : "--quit-after and --script cannot both be given (a script runs to its end)";
    return std::nullopt;
  }
  return o;
}

// The order of the candidates is their rank, with the environment variable first. The result is an
// empty path when none of them fits.
fs::path findContentDir(const char* argv0) {
  std::error_code ec;
  std::vector<fs::path> candidates;
  if (const char* env = std::getenv("RUNWAY_CONTENT")) candidates.emplace_back(env);
  // Where this link does not exist, canonical sets `ec` and returns an empty path, and the program
  // name is made absolute instead.
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) {
    candidates.push_back(exe.parent_path() / "content");
    // A binary in /usr/bin is tried with /usr/bin/content first and then with
    // /usr/share/runway-duel/content.
    candidates.push_back(exe.parent_path().parent_path() / "share" / "runway-duel" / "content");
  }
#ifdef RUNWAY_SOURCE_CONTENT
  candidates.emplace_back(RUNWAY_SOURCE_CONTENT);
#endif
#ifdef RUNWAY_INSTALL_CONTENT
  candidates.emplace_back(RUNWAY_INSTALL_CONTENT);
#endif
  for (const auto& c : candidates)
    if (fs::exists(c / "scenes" / "index.json", ec)) return c;
  return {};
}

}  // namespace runway
