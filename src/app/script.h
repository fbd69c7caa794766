#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/hooks.h"
#include "platform/core/engine.h"

namespace runway {

// A headless driver script: plain text, one command per line, '#' starts a
// comment. The commands are listed in the README.
struct ScriptCommand {
  std::string file;                 // the script file the line is in (an included one, say)
  int line = 0;
  std::string source;               // the line with its variables filled in, for messages
  std::string verb;
  std::vector<std::string> words;   // after the verb, split on blanks
  std::vector<std::string> rests;   // rests[i]: the line after word i, blanks kept
  int form = -1;                    // which row of the command table it matched
};

// Values for ${NAME} in a script's lines (--script-arg NAME=VALUE), so one
// script can play, say, every contest mode.
using ScriptArgs = std::map<std::string, std::string>;

struct Script {
  std::string name;
  std::vector<ScriptCommand> commands;

  // Null with `error` naming the line when the script is malformed, uses a
  // variable `args` does not hold, or includes a file (that takes load()).
  static std::optional<Script> parse(const std::string& source, const std::string& name, std::string& error,
                                     const ScriptArgs& args = {});
  // The script in `file` with the scripts it includes (`include FILE`, FILE
  // taken from the including script's folder), read and checked whole. Null
  // with `error` naming the file and line of what is wrong: a file that cannot
  // be read, an include loop, an unknown variable; or an entry of `args` that
  // no line uses (a misspelt name would otherwise go unnoticed).
  static std::optional<Script> load(const std::filesystem::path& file, const ScriptArgs& args, std::string& error);
};

enum class ScriptResult { Passed = 0, Failed = 1, Malformed = 2 };

// The commands, one row each with its argument shape and its action (script.cpp).
struct ScriptCommands;

// Limits on what a script may ask for: a wait past a day of game time or a
// frame count past a day of frames is a typo, not a test.
inline constexpr double kMaxScriptSeconds = 86400;
inline constexpr long long kMaxScriptFrames = 86400LL * 60;

class ScriptRunner {
 public:
  ScriptRunner(engine::Engine& engine, DriverHooks& hooks, std::function<void()> runFrame, double step);
  // Runs every command; the first failed check stops the run and prints the
  // line, what was expected and what was found.
  ScriptResult run(const Script& script);

 private:
  friend struct ScriptCommands;
  bool runCommand(const Script& script, const ScriptCommand& c);
  bool fail(const Script& script, const ScriptCommand& c, const std::string& expected, const std::string& found);
  // Game time; frames where game time stands still (a pause) count their real step.
  void runSeconds(double seconds);
  engine::Object* findObject(const std::string& path);
  engine::Component* findActiveComponent(const std::string& typeName);
  std::optional<nlohmann::json> saveMember(const std::string& member, std::string& why);

  engine::Engine& engine_;
  DriverHooks& hooks_;
  std::function<void()> runFrame_;
  double step_;
};

}  // namespace runway
