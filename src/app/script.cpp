#include "app/script.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/data/type_builder.h"

namespace runway {
namespace {

using engine::Component;
using engine::Object;

bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Which argument shapes each verb takes; checked before anything runs.
std::string checkShape(const ScriptCommand& c) {
  const auto& w = c.words;
  double d = 0;
  long long n = 0;
  auto activity = [](const std::string& s) { return s == "active" || s == "inactive"; };
  if (c.verb == "wait") return w.size() == 1 && parseNumber(w[0], d) && d >= 0 ? "" : "wait SECONDS";
  if (c.verb == "frames") return w.size() == 1 && parseInt(w[0], n) && n >= 0 ? "" : "frames N";
  if (c.verb == "tap") return w.size() == 1 ? "" : "tap PATH";
  if (c.verb == "type") return w.size() >= 1 ? "" : "type PATH TEXT";
  if (c.verb == "call") {
    if (w.empty() || w[0].find('.') == std::string::npos || w[0].front() == '.' || w[0].back() == '.')
      return "call TYPE.OPERATION [ARG]";
    return "";
  }
  if (c.verb == "until") {
    if (w.size() == 3 && activity(w[1]) && parseNumber(w[2], d)) return "";
    if (w.size() == 3 && w[0] == "scene" && parseNumber(w[2], d)) return "";
    return "until PATH active|inactive TIMEOUT (or until scene NAME TIMEOUT)";
  }
  if (c.verb == "expect") {
    if (w.size() >= 2 && w[0] == "scene" && w.size() == 2) return "";
    if (w.size() >= 2 && w[0] == "log") return "";
    if (w.size() >= 3 && w[0] == "save") return "";
    if (w.size() == 2 && activity(w[1])) return "";
    if (w.size() >= 2 && w[1] == "text") return "";
    return "expect PATH active|inactive, expect PATH text TEXT, expect scene NAME, expect log TEXT or "
           "expect save MEMBER VALUE";
  }
  if (c.verb == "dump") return w.size() == 1 ? "" : "dump FILE";
  if (c.verb == "shot") return w.size() == 1 ? "" : "shot FILE";
  return "a command: wait, frames, tap, type, call, until, expect, dump or shot";
}

void dumpTree(Object& o, DriverHooks& hooks, nlohmann::ordered_json& out) {
  nlohmann::ordered_json e;
  e["path"] = o.path();
  e["active"] = o.activeSelf();
  e["activeInHierarchy"] = o.activeInHierarchy();
  auto comps = nlohmann::ordered_json::array();
  for (const auto& c : o.components()) comps.push_back(std::string(c->typeName()));
  e["components"] = comps;
  if (hooks.describe) hooks.describe(o, e);
  out.push_back(e);
  for (const auto& ch : o.children()) dumpTree(*ch, hooks, out);
}

}  // namespace

std::optional<Script> Script::parse(const std::string& source, const std::string& name, std::string& error) {
  Script script;
  script.name = name;
  std::istringstream in(source);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw;
    // '#' starts a comment only at the start of a word, so texts may hold it.
    for (std::size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        line = line.substr(0, i);
        break;
      }
    line = trim(line);
    if (line.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    c.source = line;
    std::size_t pos = 0;
    bool first = true;
    while (pos < line.size()) {
      while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
      if (pos >= line.size()) break;
      std::size_t end = line.find_first_of(" \t", pos);
      if (end == std::string::npos) end = line.size();
      std::string word = line.substr(pos, end - pos);
      if (first) {
        c.verb = word;
        first = false;
      } else {
        c.words.push_back(word);
        std::size_t after = end;
        while (after < line.size() && (line[after] == ' ' || line[after] == '\t')) ++after;
        c.rests.push_back(after < line.size() ? line.substr(after) : "");
      }
      pos = end;
    }
    if (std::string shape = checkShape(c); !shape.empty()) {
      error = name + ":" + std::to_string(lineNo) + ": malformed command '" + line + "': expected " + shape;
      return std::nullopt;
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

ScriptRunner::ScriptRunner(engine::Engine& engine, DriverHooks& hooks, std::function<void()> runFrame,
                           double step)
    : engine_(engine), hooks_(hooks), runFrame_(std::move(runFrame)), step_(step) {}

ScriptResult ScriptRunner::run(const Script& script) {
  for (const auto& c : script.commands)
    if (!runCommand(script, c)) return ScriptResult::Failed;
  return ScriptResult::Passed;
}

bool ScriptRunner::fail(const Script& script, const ScriptCommand& c, const std::string& expected,
                        const std::string& found) {
  std::string msg = script.name + ":" + std::to_string(c.line) + ": " + c.source + "\n  expected: " +
                    expected + "\n  found:    " + found;
  std::cerr << msg << std::endl;
  engine::log("Script check failed: " + script.name + ":" + std::to_string(c.line) + ": " + c.source);
  return false;
}

void ScriptRunner::runSeconds(double seconds) {
  const double end = engine_.clock().time + seconds;
  if (engine_.timeScale() <= 0) {
    // Game time stands still; advance by frames of real time instead.
    for (double t = 0; t + engine::kTimeEpsilon < seconds; t += step_) runFrame_();
    return;
  }
  while (engine_.clock().time + engine::kTimeEpsilon < end) runFrame_();
}

Object* ScriptRunner::findObject(const std::string& path) { return engine_.find(path); }

Component* ScriptRunner::findActiveComponent(const std::string& typeName) {
  for (Object* root : {&engine_.sceneRoot(), &engine_.persistentRoot()}) {
    std::vector<Component*> all = root->getComponentsInChildren<Component>();
    for (Component* c : all)
      if (c->typeName() == typeName && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

std::optional<std::string> ScriptRunner::saveMember(const std::string& member, std::string& why) {
  if (!hooks_.saveRecord) {
    why = "no progress record is available in this build";
    return std::nullopt;
  }
  std::optional<nlohmann::json> record = hooks_.saveRecord();
  if (!record) {
    why = "no progress record";
    return std::nullopt;
  }
  // MEMBER like casualProps.dressLocked[3]
  const nlohmann::json* node = &*record;
  std::size_t i = 0;
  while (i < member.size()) {
    if (member[i] == '.') {
      ++i;
      continue;
    }
    if (member[i] == '[') {
      std::size_t close = member.find(']', i);
      long long idx = 0;
      if (close == std::string::npos || !parseInt(member.substr(i + 1, close - i - 1), idx) || !node->is_array() ||
          idx < 0 || static_cast<std::size_t>(idx) >= node->size()) {
        why = "no element " + member.substr(0, close == std::string::npos ? member.size() : close + 1);
        return std::nullopt;
      }
      node = &(*node)[static_cast<std::size_t>(idx)];
      i = close + 1;
      continue;
    }
    std::size_t end = member.find_first_of(".[", i);
    std::string key = member.substr(i, end == std::string::npos ? std::string::npos : end - i);
    if (!node->is_object() || !node->contains(key)) {
      why = "no member " + member.substr(0, end == std::string::npos ? member.size() : end);
      return std::nullopt;
    }
    node = &(*node)[key];
    i = end == std::string::npos ? member.size() : end;
  }
  return node->is_string() ? node->get<std::string>() : node->dump();
}

bool ScriptRunner::runCommand(const Script& script, const ScriptCommand& c) {
  const auto& w = c.words;
  auto activityOf = [](Object* o) { return o->activeInHierarchy() ? "active" : "inactive"; };

  if (c.verb == "wait") {
    runSeconds(std::stod(w[0]));
    return true;
  }
  if (c.verb == "frames") {
    for (long long n = std::stoll(w[0]); n > 0; --n) runFrame_();
    return true;
  }
  if (c.verb == "tap") {
    Object* o = findObject(w[0]);
    if (!o) return fail(script, c, "an object at " + w[0], "nothing");
    if (!hooks_.tap) return fail(script, c, "a pointer to tap with", "no UI layer in this build");
    hooks_.tap(engine_, *o, runFrame_);
    return true;
  }
  if (c.verb == "type") {
    Object* o = findObject(w[0]);
    if (!o) return fail(script, c, "an input field at " + w[0], "nothing");
    if (!hooks_.type) return fail(script, c, "an input field", "no UI layer in this build");
    std::string why;
    if (!hooks_.type(*o, c.rests[0], why)) return fail(script, c, "an input field at " + w[0], why);
    runFrame_();
    return true;
  }
  if (c.verb == "call") {
    const std::string& target = w[0];
    std::size_t dot = target.rfind('.');
    std::string type = target.substr(0, dot), op = target.substr(dot + 1);
    Component* comp = findActiveComponent(type);
    if (!comp) return fail(script, c, "an active " + type, "none");
    engine::OperationArg arg;
    if (w.size() > 1) {
      long long n = 0;
      if (parseInt(c.rests[0], n) && n >= INT32_MIN && n <= INT32_MAX)
        arg = static_cast<int>(n);
      else
        arg = c.rests[0];
    }
    const engine::ComponentType* t = comp->type();
    if (!t || !t->findOperation(op)) return fail(script, c, type + " operation " + op, "no such operation");
    if (!engine::callOperation(*comp, op, arg)) return fail(script, c, "an argument " + op + " accepts", w.size() > 1 ? c.rests[0] : "none");
    return true;
  }
  if (c.verb == "until") {
    double timeout = std::stod(w[2]);
    const double start = engine_.clock().time;
    auto holds = [&]() -> bool {
      if (w[0] == "scene") return engine_.activeSceneName() == w[1];
      Object* o = findObject(w[0]);
      return o && (o->activeInHierarchy() == (w[1] == "active"));
    };
    while (!holds()) {
      if (engine_.clock().time - start > timeout + engine::kTimeEpsilon) {
        if (w[0] == "scene") return fail(script, c, "scene " + w[1] + " within " + w[2] + " s", "scene " + engine_.activeSceneName());
        Object* o = findObject(w[0]);
        return fail(script, c, w[1] + " within " + w[2] + " s", o ? activityOf(o) : "no object at " + w[0]);
      }
      runFrame_();
    }
    return true;
  }
  if (c.verb == "expect") {
    if (w[0] == "scene") {
      if (engine_.activeSceneName() != w[1]) return fail(script, c, "scene " + w[1], "scene " + engine_.activeSceneName());
      return true;
    }
    if (w[0] == "log") {
      const std::string text = c.rests[0];
      if (!engine::logContains(text)) return fail(script, c, "a log line containing \"" + text + "\"", "none");
      return true;
    }
    if (w[0] == "save") {
      std::string why;
      std::optional<std::string> found = saveMember(w[1], why);
      if (!found) return fail(script, c, w[1] + " = " + c.rests[1], why);
      std::string want = c.rests[1];
      if (want.size() >= 2 && want.front() == '"' && want.back() == '"') want = want.substr(1, want.size() - 2);
      if (*found != want) return fail(script, c, w[1] + " = " + want, *found);
      return true;
    }
    Object* o = findObject(w[0]);
    if (w[1] == "text") {
      if (!o) return fail(script, c, "an object at " + w[0], "nothing");
      const std::string want = c.rests[1];
      std::optional<std::string> shown = hooks_.text ? hooks_.text(*o) : std::nullopt;
      if (!shown) return fail(script, c, "text \"" + want + "\"", "no text element at " + w[0]);
      if (*shown != want) return fail(script, c, "text \"" + want + "\"", "text \"" + *shown + "\"");
      return true;
    }
    if (!o) return fail(script, c, w[1], "no object at " + w[0]);
    if (activityOf(o) != w[1]) return fail(script, c, w[1], activityOf(o));
    return true;
  }
  if (c.verb == "dump") {
    nlohmann::ordered_json out;
    out["scene"] = engine_.activeSceneName();
    out["buildIndex"] = engine_.activeSceneBuildIndex();
    out["frame"] = engine_.clock().frame;
    out["time"] = engine_.clock().time;
    auto objects = nlohmann::ordered_json::array();
    for (const auto& ch : engine_.sceneRoot().children()) dumpTree(*ch, hooks_, objects);
    for (const auto& ch : engine_.persistentRoot().children()) dumpTree(*ch, hooks_, objects);
    out["objects"] = objects;
    std::ofstream f(w[0]);
    if (!f) return fail(script, c, "a writable file " + w[0], "cannot open it");
    f << out.dump(2) << '\n';
    return true;
  }
  if (c.verb == "shot") {
    if (!hooks_.shot) return fail(script, c, "a screenshot", "this build has no renderer yet, so it cannot take one");
    std::string why;
    if (!hooks_.shot(engine_, w[0], why)) return fail(script, c, "a screenshot in " + w[0], why);
    return true;
  }
  return fail(script, c, "a known command", c.verb);
}

}  // namespace runway
