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
};

struct Script {
  std::string name;
  std::vector<ScriptCommand> commands;

  // Null with `error` naming the line when the script is malformed.
  static std::optional<Script> parse(const std::string& source, const std::string& name, std::string& error);
};

enum class ScriptResult { Passed = 0, Failed = 1, Malformed = 2 };

class ScriptRunner {
 public:
  ScriptRunner(engine::Engine& engine, DriverHooks& hooks, std::function<void()> runFrame, double step);
  // Runs every command; the first failed check stops the run and prints the
  // line, what was expected and what was found.
  ScriptResult run(const Script& script);

 private:
  bool runCommand(const Script& script, const ScriptCommand& c);
  bool fail(const Script& script, const ScriptCommand& c, const std::string& expected, const std::string& found);
  void runSeconds(double seconds);
  engine::Object* findObject(const std::string& path);
  engine::Component* findActiveComponent(const std::string& typeName);
  std::optional<std::string> saveMember(const std::string& member, std::string& why);

  engine::Engine& engine_;
  DriverHooks& hooks_;
  std::function<void()> runFrame_;
  double step_;
};

}  // namespace runway
