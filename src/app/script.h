#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/hooks.h"
#include "platform/core/engine.h"

namespace runway {

// A headless driver script: plain text, one command per line, '#' starts a
// comment. The commands are listed in the README.
struct ScriptCommand {
  int line = 0;
  std::string source;               // the line as written, for messages
  std::string verb;
  std::vector<std::string> words;   // after the verb, split on blanks
  std::vector<std::string> rests;   // rests[i]: the line after word i, blanks kept
  int form = -1;                    // which row of the command table it matched
};

struct Script {
  std::string name;
  std::vector<ScriptCommand> commands;

  // Null with `error` naming the line when the script is malformed.
  static std::optional<Script> parse(const std::string& source, const std::string& name, std::string& error);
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
