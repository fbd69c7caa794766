/*
 * Reads driver scripts into a list of commands and plays them against the engine, frame by frame.
 * The reader cuts comments, fills in variables, splits lines into words and follows includes. A
 * table of command forms then checks the words and also holds the action, and each command keeps
 * the index of its row. A script is read and checked to its end before its first command runs. The
 * runner plays the commands in order until one fails or the game asks to quit.
 */
#include "app/script.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cctype>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "platform/core/log.h"
#include "platform/data/type_builder.h"
#include "platform/sim/ad_screen.h"
#include "platform/sim/simulated_ads.h"

namespace runway {
namespace {

using engine::Component;
using engine::Object;

// fast_float reads a number past a double's range as infinity, or as zero when
// it is too small, where from_chars refuses it: refuse it here too.
bool pastADouble(std::string_view s, double value) {
  // A text with an i in it, such as `inf`, means infinity and is not refused here; `1e999` has
  // none, so it ran past the range.
  if (std::isinf(value)) return s.find_first_of("iI") == std::string_view::npos;
  // Only the digits before the exponent count: `0e5` is a true zero, while `1e-999` has a 1 there
  // and was rounded down to zero.
  if (value == 0) return s.substr(0, s.find_first_of("eE")).find_first_of("123456789") != std::string_view::npos;
  return false;
}

// Takes the whole text or nothing: `1.5s` fails, and `out` then keeps its old value. `inf` and
// `nan` get through, so a caller that needs a finite number has to test for it, as parseSeconds
// does.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  // fast_float: the browser build's standard library cannot parse floating point with from_chars.
  double value = 0;
  auto [p, ec] = fast_float::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || p != s.data() + s.size() || pastADouble(s, value)) return false;
  out = value;
  return true;
}

// Go by the result, not by `out`: for `12x` from_chars stores 12 and stops at the x, and only the
// pointer check turns that into a failure.
bool parseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// A plain number of seconds: finite, 0 to a day, and not so small that it can
// only be a typo (1e-310 is below any frame and below what a double holds exactly).
bool parseSeconds(const std::string& s, double& out) {
  // Zero has its own test because it is allowed, as in `wait 0`, though it lies below the smallest
  // step of a millionth.
  return parseNumber(s, out) && std::isfinite(out) && out >= 0 && out <= kMaxScriptSeconds &&
         (out == 0 || out >= 1e-6);
}

// Zero frames pass here; frameCpu refuses them itself because it divides by the count.
bool parseFrames(const std::string& s, long long& out) {
  return parseInt(s, out) && out >= 0 && out <= kMaxScriptFrames;
}

// The carriage return is stripped too, so a script with Windows line ends reads the same as one
// without.
std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Looks at the last dot, as call() and expectField() do when they split the name, so the type may
// hold dots itself: `a.b.c` is the name `c` of the type `a.b`. Both of them rely on this check and
// do not look for a missing dot again.
bool isDotted(const std::string& s) {
  const std::size_t dot = s.rfind('.');
  return dot != std::string::npos && dot > 0 && dot + 1 < s.size();
}

// Whether the words after the verb fit a shape such as "PATH active|inactive TIMEOUT".
// Lower-case words are literal (alternatives split by '|'); SECONDS and TIMEOUT
// are numbers of seconds, N a frame count, A.B a dotted name; a last word
// ending in "..." takes the rest of the line ("[ARG...]" may be empty, "TEXT..."
// too, "VALUE..." needs a word); any other upper-case word is one word.
bool fitsShape(std::string_view shape, const std::vector<std::string>& words) {
  std::vector<std::string_view> parts;
  // Starts behind the verb. In a shape without a space find gives npos, and npos + 1 wraps round
  // to 0, which the loop takes as "no parts". The same 0 marks the end after the last part.
  for (std::size_t pos = shape.find(' ') + 1; pos != 0 && pos <= shape.size();) {
    std::size_t end = shape.find(' ', pos);
    parts.push_back(shape.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
    pos = end == std::string_view::npos ? 0 : end + 1;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string_view part = parts[i];
    if (part.find("...") != std::string_view::npos) {
      const bool optional = part.starts_with('[') || part.starts_with("TEXT");
      // The rest of the line belongs to this part, so the count is settled here. In `expect save
      // MEMBER VALUE...` the last part has index 2, so at least 3 words are needed.
      return words.size() >= i + (optional ? 0 : 1);
    }
    if (i >= words.size()) return false;
    const std::string& w = words[i];
    double d = 0;
    long long n = 0;
    if (part == "SECONDS" || part == "TIMEOUT") {
      if (!parseSeconds(w, d)) return false;
    } else if (part == "N") {
      if (!parseFrames(w, n)) return false;
    } else if (part.find('.') != std::string_view::npos) {
      if (!isDotted(w)) return false;
    } else if (std::islower(static_cast<unsigned char>(part[0]))) {
      bool any = false;
      // Compares whole alternatives, so `act` does not pass for `active|inactive`. After the last
      // one `pos` is set past the end, which stops the loop.
      for (std::size_t pos = 0; pos <= part.size();) {
        std::size_t bar = part.find('|', pos);
        any = any || part.substr(pos, bar == std::string_view::npos ? std::string_view::npos : bar - pos) == w;
        pos = bar == std::string_view::npos ? part.size() + 1 : bar + 1;
      }
      if (!any) return false;
    }
  }
  // Words left over are an error too: `tap A B` has two words for one part.
  return words.size() == parts.size();
}

// `active`, `inactive` or `gone` for an object found at a path (null: none).
// A destroyed object is no longer shown, so it counts as inactive as well as
// gone; `gone` alone tells the two apart.
bool holdsState(const engine::Object* o, const std::string& state) {
  if (state == "gone") return o == nullptr;
  if (state == "inactive") return o == nullptr || !o->activeInHierarchy();
  return o != nullptr && o->activeInHierarchy();
}

// Words the "found" side of a failure. Without an object it names the path, since a destroyed
// object and a mistyped path look the same from here.
std::string stateOf(const engine::Object* o, const std::string& path) {
  if (!o) return "no object at " + path;
  return o->activeInHierarchy() ? "active" : "inactive";
}

// A value as the driver prints and compares it: texts bare, the rest as JSON.
std::string shown(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// `expect field` and `expect save`: a text compares as written (quotes
// optional), a number by value, anything else as JSON.
bool sameValue(const nlohmann::json& have, std::string want) {
  // One outer pair of quotes is dropped. This is how a script asks for an empty text, since
  // VALUE... needs at least one word and `""` is one.
  if (want.size() >= 2 && want.front() == '"' && want.back() == '"') want = want.substr(1, want.size() - 2);
  // A stored text does not go through the JSON parser, so the text "12" equals a written 12.
  if (have.is_string()) return have.get<std::string>() == want;
  // With exceptions turned off, a bare word that is not JSON comes back as discarded and does not
  // throw; it is then compared with the value's JSON text.
  nlohmann::json w = nlohmann::json::parse(want, nullptr, false);
  if (w.is_discarded()) return have.dump() == want;
  if (have.is_number() && w.is_number()) {
    const double a = have.get<double>(), b = w.get<double>();
    // The tolerance is a millionth for values up to 1 and grows with the value above that: near
    // 2000 a difference of 0.002 still passes. A 0.1 held in single precision differs from the
    // written 0.1 by far less, so it counts as equal.
    return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
  }
  return have == w;
}

// Writes a flat list, each object before its children; the nesting can be read from the paths. A
// component without a type description gets just its type name and whether it is enabled.
void dumpTree(Object& o, DriverHooks& hooks, nlohmann::ordered_json& out) {
  nlohmann::ordered_json e;
  e["path"] = o.path();
  e["active"] = o.activeSelf();
  e["activeInHierarchy"] = o.activeInHierarchy();
  auto comps = nlohmann::ordered_json::array();
  for (const auto& c : o.components()) {
    nlohmann::ordered_json entry;
    entry["type"] = std::string(c->typeName());
    entry["enabled"] = c->enabled();
    if (const engine::ComponentType* t = c->type()) {
      nlohmann::ordered_json settings = nlohmann::ordered_json::object(), fields = nlohmann::ordered_json::object();
      // A setting may have no getter and is then left out. Fields are read without such a test, so
      // a field in the type description must have one.
      for (const auto& s : t->settings)
        if (s.get) settings[s.name] = s.get(*c);
      for (const auto& f : t->fields) fields[f.name] = f.get(*c);
      if (!settings.empty()) entry["settings"] = std::move(settings);
      if (!fields.empty()) entry["fields"] = std::move(fields);
    }
    comps.push_back(std::move(entry));
  }
  e["components"] = comps;
  // Comes after the components, so what the UI layer adds stands at the end of the entry:
  // ordered_json keeps the order of insertion.
  if (hooks.describe) hooks.describe(o, e);
  out.push_back(e);
  for (const auto& ch : o.children()) dumpTree(*ch, hooks, out);
}

}  // namespace

// One row per command form: its shape (checked before anything runs, and
// printed when a line does not fit) and its action. Forms of one verb are
// tried in order, so literal forms ("expect scene NAME") come before PATH forms.
struct ScriptCommands {
  using Action = bool (*)(ScriptRunner&, const Script&, const ScriptCommand&);
  // The shape is a view and owns no text, so a row must be given text that outlives the table, as
  // string literals do.
  struct Form {
    std::string_view shape;
    Action run;
  };

  // Built at the first call and constant from then on, so the index match() stores while reading
  // still picks the same row when the command runs.
  static const std::vector<Form>& forms() {
    static const std::vector<Form> table = {
        {"wait SECONDS",
         [](ScriptRunner& r, const Script&, const ScriptCommand& c) {
           double s = 0;
           // The result needs no check: the word has passed this same function in fitsShape before
           // the action is called. The other actions that parse seconds or frames rely on this
           // too.
           parseSeconds(c.words[0], s);
           r.runSeconds(s);
           return true;
         }},
        {"frames N",
         [](ScriptRunner& r, const Script&, const ScriptCommand& c) {
           long long n = 0;
           parseFrames(c.words[0], n);
           for (; n > 0; --n) r.runFrame_();
           return true;
         }},
        {"tap PATH",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           Object* o = r.findObject(c.words[0]);
           if (!o) return r.fail(s, c, "an object at " + c.words[0], "nothing");
           if (!r.hooks_.tap) return r.fail(s, c, "a pointer to tap with", "no UI layer in this build");
           r.hooks_.tap(r.engine_, *o, r.runFrame_);
           return true;
         }},
        {"press PATH",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           Object* o = r.findObject(c.words[0]);
           if (!o) return r.fail(s, c, "a button at " + c.words[0], "nothing");
           if (!r.hooks_.press) return r.fail(s, c, "a button to press", "no UI layer in this build");
           std::string why;
           if (!r.hooks_.press(*o, why)) return r.fail(s, c, "a button at " + c.words[0], why);
           // The press hook is not given runFrame_, so one frame is run here to let the game react
           // before the next command looks at it. `tap` hands runFrame_ to its hook instead.
           r.runFrame_();
           return true;
         }},
        {"hold PATH SECONDS",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           Object* o = r.findObject(c.words[0]);
           if (!o) return r.fail(s, c, "an object at " + c.words[0], "nothing");
           if (!r.hooks_.hold) return r.fail(s, c, "a pointer to hold with", "no UI layer in this build");
           double seconds = 0;
           parseSeconds(c.words[1], seconds);
           // The hook decides when the finger goes down and up; the callback only lets the time
           // pass in between.
           r.hooks_.hold(r.engine_, *o, r.runFrame_, [&r, seconds] { r.runSeconds(seconds); });
           return true;
         }},
        {"key escape|back|left|right|up|down|enter",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           if (!r.hooks_.key) return r.fail(s, c, "a keyboard to press keys on", "no UI layer in this build");
           std::string why;
           if (!r.hooks_.key(c.words[0], r.runFrame_, why))
             return r.fail(s, c, "the key " + c.words[0] + " pressed", why);
           return true;
         }},
        {"type PATH TEXT...",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           Object* o = r.findObject(c.words[0]);
           if (!o) return r.fail(s, c, "an input field at " + c.words[0], "nothing");
           if (!r.hooks_.type) return r.fail(s, c, "an input field", "no UI layer in this build");
           std::string why;
           // rests[0] is everything after the path with its inner spaces kept, so the text may
           // have several words. It is empty, but present, when the line ends at the path.
           if (!r.hooks_.type(*o, c.rests[0], why)) return r.fail(s, c, "an input field at " + c.words[0], why);
           r.runFrame_();
           return true;
         }},
        {"call TYPE.OPERATION [ARG...]", &ScriptCommands::call},
        {"until scene NAME TIMEOUT", &ScriptCommands::until},
        {"until PATH active|inactive|gone TIMEOUT", &ScriptCommands::until},
        {"expect scene NAME",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           const std::string now = r.engine_.activeSceneName();
           // fail() prints the message and returns false, so `||` gives the result of the check
           // and reports it only when it does not hold. The other checks use the same pattern.
           return now == c.words[1] || r.fail(s, c, "scene " + c.words[1], "scene " + now);
         }},
        {"expect log LINE...",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           const std::string& text = c.rests[0];
           return engine::logContains(text) || r.fail(s, c, "a log line containing \"" + text + "\"", "none");
         }},
        {"expect save MEMBER VALUE...",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           std::string why;
           // words[0] is the literal `save`, so the member is words[1] and the wanted value is
           // rests[1], all that follows the member.
           std::optional<nlohmann::json> found = r.saveMember(c.words[1], why);
           if (!found) return r.fail(s, c, c.words[1] + " = " + c.rests[1], why);
           return sameValue(*found, c.rests[1]) || r.fail(s, c, c.words[1] + " = " + c.rests[1], shown(*found));
         }},
        {"expect field TYPE.NAME VALUE...", &ScriptCommands::expectField},
        {"expect PATH active|inactive|gone",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           // A null result is an answer here and not an error as it is for `tap`: it satisfies
           // both `gone` and `inactive`.
           Object* o = r.findObject(c.words[0]);
           return holdsState(o, c.words[1]) || r.fail(s, c, c.words[1], stateOf(o, c.words[0]));
         }},
        {"expect PATH text TEXT...",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           Object* o = r.findObject(c.words[0]);
           if (!o) return r.fail(s, c, "an object at " + c.words[0], "nothing");
           const std::string& want = c.rests[1];
           // An empty hook and an object without text both end as nullopt and share one message.
           // An empty text is a value and is compared like any other.
           std::optional<std::string> text = r.hooks_.text ? r.hooks_.text(*o) : std::nullopt;
           if (!text) return r.fail(s, c, "text \"" + want + "\"", "no text element at " + c.words[0]);
           return *text == want || r.fail(s, c, "text \"" + want + "\"", "text \"" + *text + "\"");
         }},
        {"dump FILE", &ScriptCommands::dump},
        {"adnet direct|mediation FORMAT fill|latency|errorCode|length NUMBER", &ScriptCommands::adNetwork},
        {"drawlog DIR",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           if (!r.hooks_.drawLog) return r.fail(s, c, "a draw log", "this build has no renderer");
           std::string why;
           return r.hooks_.drawLog(r.engine_, c.words[0], why) || r.fail(s, c, "a draw log in " + c.words[0], why);
         }},
        {"framecpu N", &ScriptCommands::frameCpu},
        {"shot FILE",
         [](ScriptRunner& r, const Script& s, const ScriptCommand& c) {
           if (!r.hooks_.shot)
             return r.fail(s, c, "a screenshot", "this build has no renderer yet, so it cannot take one");
           std::string why;
           return r.hooks_.shot(r.engine_, c.words[0], why) || r.fail(s, c, "a screenshot in " + c.words[0], why);
         }},
    };
    return table;
  }

  static std::string_view verbOf(std::string_view shape) { return shape.substr(0, shape.find(' ')); }

  // The row `c` fits, or what it should have looked like.
  static int match(const ScriptCommand& c, std::string& expected) {
    const auto& table = forms();
    std::string shapes, verbs;
    bool numbers = false;
    for (std::size_t i = 0; i < table.size(); ++i) {
      const std::string_view verb = verbOf(table[i].shape);
      // Verbs are gathered on the way, because only after the last row is it known that none had
      // the command's verb. The search keeps a verb with several rows, such as `expect`, from
      // being listed again.
      if (verbs.find(std::string(verb) + ",") == std::string::npos) verbs += std::string(verb) + ", ";
      if (verb != c.verb) continue;
      // The first row that fits wins: `expect scene active` asks for a scene named active, not for
      // the state of an object at the path `scene`.
      if (fitsShape(table[i].shape, c.words)) return static_cast<int>(i);
      shapes += (shapes.empty() ? "" : " or ") + std::string(table[i].shape);
      const std::string_view shape = table[i].shape;
      numbers = numbers || shape.find("SECONDS") != std::string_view::npos ||
                shape.find("TIMEOUT") != std::string_view::npos || shape.find(" N") != std::string_view::npos;
    }
    // `shapes` is still empty only if no row has this verb, and then the known verbs are listed. A
    // known verb with the wrong words gets its own forms instead. `include` is added by hand
    // because the reader deals with it and it has no row.
    if (shapes.empty()) {
      expected = "a command: " + verbs + "include";
    } else {
      expected = shapes;
      if (numbers)
        expected += " (SECONDS and TIMEOUT are plain numbers of seconds from 0 to " +
                    std::to_string(static_cast<long long>(kMaxScriptSeconds)) + ", N a whole number of frames up to " +
                    std::to_string(kMaxScriptFrames) + ")";
    }
    return -1;
  }

  static bool call(ScriptRunner& r, const Script& s, const ScriptCommand& c) {
    const std::string& target = c.words[0];
    // The shape check has made sure of a dot with text on both sides, so neither the type nor the
    // operation is empty.
    const std::size_t dot = target.rfind('.');
    const std::string type = target.substr(0, dot), op = target.substr(dot + 1);
    Component* comp = r.findActiveComponent(type);
    if (!comp) return r.fail(s, c, "an active " + type, "none");
    engine::OperationArg arg;
    if (c.words.size() > 1) {
      long long n = 0;
      // Only a whole number that fits a 32-bit int is passed as a number. `3000000000`, `1.5` and
      // `1 2` all go as text, the last with its space. Without a word after the operation `arg`
      // stays as it was constructed.
      if (parseInt(c.rests[0], n) && n >= INT32_MIN && n <= INT32_MAX)
        arg = static_cast<int>(n);
      else
        arg = c.rests[0];
    }
    const engine::ComponentType* t = comp->type();
    // Looked up before the call, so that an unknown operation and a refused argument get different
    // messages.
    if (!t || !t->findOperation(op)) return r.fail(s, c, type + " operation " + op, "no such operation");
    if (!engine::callOperation(*comp, op, arg))
      return r.fail(s, c, "an argument " + op + " accepts", c.words.size() > 1 ? c.rests[0] : "none");
    return true;
  }

  // The time-out counts frames of the fixed step, not game time: a paused game
  // (time scale 0 under an ad or a dialog) still lets the check fail.
  static bool until(ScriptRunner& r, const Script& s, const ScriptCommand& c) {
    const auto& w = c.words;
    double timeout = 0;
    parseSeconds(w[2], timeout);
    // Looks the object up again at each test, since one found earlier may have been destroyed or
    // replaced by a later frame.
    auto holds = [&]() -> bool {
      if (w[0] == "scene") return r.engine_.activeSceneName() == w[1];
      return holdsState(r.findObject(w[0]), w[1]);
    };
    // The state is tested before a frame is run, so a condition that already holds passes at once,
    // without moving the game on.
    for (long long frames = 0; !holds(); ++frames) {
      // Reaching the time-out exactly is not yet too late. With steps of 1/60 s and a time-out of
      // 1, the count of 60 still runs a frame, and the check fails at 61 if the state does not
      // hold by then. The epsilon absorbs rounding in the product.
      if (static_cast<double>(frames) * r.step_ > timeout + engine::kTimeEpsilon) {
        if (w[0] == "scene")
          return r.fail(s, c, "scene " + w[1] + " within " + w[2] + " s", "scene " + r.engine_.activeSceneName());
        return r.fail(s, c, w[1] + " within " + w[2] + " s", stateOf(r.findObject(w[0]), w[0]));
      }
      r.runFrame_();
    }
    return true;
  }

  // A runtime field (or a setting) of the first active component of a type.
  static bool expectField(ScriptRunner& r, const Script& s, const ScriptCommand& c) {
    const std::string& target = c.words[1];
    const std::size_t dot = target.rfind('.');
    const std::string type = target.substr(0, dot), name = target.substr(dot + 1);
    const std::string& want = c.rests[1];
    Component* comp = r.findActiveComponent(type);
    if (!comp) return r.fail(s, c, "an active " + type, "none");
    const engine::ComponentType* t = comp->type();
    nlohmann::json have;
    // A field comes before a setting of the same name. Without a type description both lookups are
    // skipped and the check fails below.
    if (const engine::FieldDesc* f = t ? t->findField(name) : nullptr) {
      have = f->get(*comp);
    } else if (const engine::SettingDesc* sd = t ? t->findSetting(name) : nullptr; sd && sd->get) {
      have = sd->get(*comp);
    } else {
      std::string names;
      if (t)
        for (const auto& known : t->fields) names += (names.empty() ? "" : ", ") + known.name;
      return r.fail(s, c, type + " field " + name,
                    "no such field or setting" + (names.empty() ? std::string() : " (fields: " + names + ")"));
    }
    return sameValue(have, want) || r.fail(s, c, target + " = " + want, shown(have));
  }

  // Creates missing parent folders, as `shot` does.
  // Changes how a simulated ad network behaves from now on, as a bug report
  // would describe it: "adnet direct interstitial fill 0".
  static bool adNetwork(ScriptRunner& r, const Script& s, const ScriptCommand& c) {
    engine::SimulatedNetworkCore* core = nullptr;
    if (c.words[0] == "direct") {
      // `core` stays null when no simulated network of this kind is found, and the command then
      // fails, since only a simulated one can be steered from a script.
      if (auto* n = engine::simulatedDirectAds()) core = &n->core();
    } else if (auto* n = engine::simulatedMediationAds()) {
      core = &n->core();
    }
    if (!core) return r.fail(s, c, "the simulated " + c.words[0] + " network", "another network is installed");
    char* end = nullptr;
    // The shape takes any word for NUMBER, so the check is made here: the whole word must be used
    // up, and `inf` and `nan` are refused.
    const double value = std::strtod(c.words[3].c_str(), &end);
    if (end == c.words[3].c_str() || *end != '\0' || !std::isfinite(value))
      return r.fail(s, c, "a number", c.words[3]);
    // A false result does not tell whether the format or the value was wrong, so the message names
    // the known formats and mentions the range as well.
    if (!core->setFormatValue(c.words[1], c.words[2], value)) {
      std::string formats;
      for (const auto& [name, _] : core->settings().formats) formats += " " + name;
      return r.fail(s, c, "a format of the " + c.words[0] + " network (" + formats.substr(1) + ") and a value in range",
                    c.words[1] + " " + c.words[2] + " " + c.words[3]);
    }
    engine::log("Script: " + c.words[0] + " network " + c.words[1] + " " + c.words[2] + " is now " + c.words[3] + ".");
    return true;
  }

  // What N frames cost the whole process (every thread, user and system
  // time), per frame: the figure the window benchmark compares with a bare
  // SDL program that prints the same line.
  static bool frameCpu(ScriptRunner& r, const Script& s, const ScriptCommand& c) {
    long long n = 0;
    parseFrames(c.words[0], n);
    // The averages below divide by n, so zero must be stopped before them.
    if (n == 0) return r.fail(s, c, "at least one frame to measure", "0");
    auto cpuSeconds = [] {
      rusage u{};
      getrusage(RUSAGE_SELF, &u);
      // User and system time are added, each kept as whole seconds and microseconds: 1 s and
      // 250000 microseconds make 1.25.
      return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
             static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    };
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    for (long long i = 0; i < n; ++i) r.runFrame_();
    // This can be more than the wall time when several threads work at once, and less when the
    // frames spend time waiting.
    const double cpu = cpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    char line[160];
    std::snprintf(line, sizeof line, "Frame CPU: %.3f ms per frame over %lld frames (wall %.3f ms per frame)",
                  cpu * 1000.0 / static_cast<double>(n), n, wall * 1000.0 / static_cast<double>(n));
    // Printed on standard output as well as logged, and flushed at once, so a program that started
    // this one can read the figure without opening the log.
    std::cout << line << std::endl;
    engine::log(line);
    return true;
  }

  static bool dump(ScriptRunner& r, const Script& s, const ScriptCommand& c) {
    nlohmann::ordered_json out;
    out["scene"] = r.engine_.activeSceneName();
    out["buildIndex"] = r.engine_.activeSceneBuildIndex();
    out["frame"] = r.engine_.clock().frame;
    out["time"] = r.engine_.clock().time;
    auto objects = nlohmann::ordered_json::array();
    // The two roots are not listed themselves, only what hangs below them, with the scene's
    // objects before the persistent ones.
    for (const auto& ch : r.engine_.sceneRoot().children()) dumpTree(*ch, r.hooks_, objects);
    for (const auto& ch : r.engine_.persistentRoot().children()) dumpTree(*ch, r.hooks_, objects);
    out["objects"] = objects;
    // What the ad networks have on the screen, above the scene.
    if (const engine::AdScreen* ads = engine::AdScreen::find()) out["ads"] = ads->describe();
    const std::filesystem::path file = c.words[0];
    std::error_code ec;
    // A failure here is not reported at once: the file then cannot be opened below, and `ec` gives
    // that message the real reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream f(file);
    if (!f) return r.fail(s, c, "a writable file " + c.words[0], ec ? ec.message() : "cannot open it");
    // The replace handler puts a substitute character for invalid UTF-8, where the default would
    // throw and one bad text would cost the whole dump.
    f << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return static_cast<bool>(f) || r.fail(s, c, "a written file " + c.words[0], "the write failed");
  }
};

namespace {

// A folder opens as a stream and reads as nothing: only a regular file counts.
std::optional<std::string> readScriptFile(const std::filesystem::path& p, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) {
    why = std::filesystem::exists(p, ec) ? "it is not a regular file" : "there is no such file";
    return std::nullopt;
  }
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // An empty file sets the fail bit of `ss`, not of `in`, so it counts as read and gives a script
  // without commands.
  if (!in) {
    why = "reading it failed";
    return std::nullopt;
  }
  return ss.str();
}

// Only chooses the wording of an error. The given variables are searched first, so a name that
// fails this test still works if it was given.
bool isVariableName(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

// Reads a script and the scripts it includes into one list of commands, each
// keeping its own file and line for messages.
class ScriptReader {
 public:
  // The variables are kept by reference, so they must outlive the reader. With `fromFiles` false
  // an include is refused, as there is no script folder to start from.
  ScriptReader(const ScriptArgs& args, bool fromFiles) : args_(args), fromFiles_(fromFiles) {}

  // Appends the commands of `source` (read from the file `name`) to `out`.
  bool read(const std::string& source, const std::string& name, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
      ++lineNo;
      const std::string where = name + ":" + std::to_string(lineNo) + ": ";
      std::string line = raw;
      // '#' starts a comment only at the start of a word, so texts may hold it.
      for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
          line = line.substr(0, i);
          break;
        }
      // Comes after the comment is cut and before the line is split. A `${` inside a comment is
      // therefore ignored, a '#' in a value does not start a comment, and a value with a space in
      // it becomes two words.
      if (!substitute(line, where, error)) return false;
      line = trim(line);
      if (line.empty()) continue;
      ScriptCommand c = split(line);
      c.file = name;
      c.line = lineNo;
      if (c.verb == "include") {
        // The included commands are appended at this point, so they run where the include line
        // stands.
        if (!include(c, where, out, error)) return false;
        continue;
      }
      std::string expected;
      c.form = ScriptCommands::match(c, expected);
      if (c.form < 0) {
        error = where + "malformed command '" + line + "': expected " + expected;
        return false;
      }
      out.push_back(std::move(c));
    }
    return true;
  }

  // The outermost file, for the include loop that comes back to it.
  void enter(const std::filesystem::path& file) { chain_.push_back(file); }
  const std::set<std::string>& used() const { return used_; }

 private:
  // Fills in each ${NAME}; a lone '$' is plain text.
  bool substitute(std::string& line, const std::string& where, std::string& error) {
    // Each turn starts searching at `at`, which has been moved behind the last value put in.
    for (std::size_t at = line.find("${"); at != std::string::npos; at = line.find("${", at)) {
      const std::size_t close = line.find('}', at + 2);
      if (close == std::string::npos) {
        error = where + "'${' without its closing '}' in '" + trim(line) + "'";
        return false;
      }
      const std::string name = line.substr(at + 2, close - at - 2);
      auto it = args_.find(name);
      if (it == args_.end()) {
        std::string given;
        for (const auto& [known, _] : args_) given += (given.empty() ? "" : ", ") + known;
        error = where + (isVariableName(name) ? "unknown variable ${" + name + "}" : "'${" + name + "}' is no variable name") +
                (given.empty() ? " (no variables are given: pass --script-arg NAME=VALUE)" : " (given: " + given + ")");
        return false;
      }
      used_.insert(name);
      line.replace(at, close + 1 - at, it->second);
      // Skips the inserted value, so a value that itself holds `${X}` stays as plain text and
      // cannot keep the loop going for ever.
      at += it->second.size();
    }
    return true;
  }

  // Gives each word after the verb together with the rest of the line behind it. `type A b  c` has
  // the words `A`, `b` and `c`, and their rests are `b  c`, `c` and an empty text. An action can
  // so take single words or a text with its spaces.
  static ScriptCommand split(const std::string& line) {
    ScriptCommand c;
    // The line as it stands after variables are filled in, which is what the messages show.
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
    return c;
  }

  // `include FILE`: FILE (the rest of the line) from the including script's folder.
  bool include(const ScriptCommand& c, const std::string& where, std::vector<ScriptCommand>& out,
               std::string& error) {
    if (c.words.empty()) {
      error = where + "malformed command '" + c.source + "': expected include FILE";
      return false;
    }
    if (!fromFiles_) {
      error = where + "include FILE needs a script read from a file";
      return false;
    }
    // The line was trimmed, so it begins with the verb, and all that follows is the file name,
    // spaces included. An absolute name replaces the folder in front of it.
    const std::filesystem::path file = std::filesystem::path(c.file).parent_path() / trim(c.source.substr(c.verb.size()));
    std::error_code ec;
    // Resolves links and `..`, so that a file reached by two spellings is still known as the same
    // one.
    const std::filesystem::path same = std::filesystem::weakly_canonical(file, ec);
    // The chain holds only files still being read. A script may therefore be included twice, one
    // after the other; only coming back to one that is not finished is a loop.
    for (std::size_t i = 0; i < chain_.size(); ++i) {
      if (chain_[i] != same) continue;
      std::string loop = chain_[i].filename().string();
      // Spells out the way round: if a includes b and b includes a, the message reads "a includes
      // b includes a again".
      for (std::size_t j = i + 1; j < chain_.size(); ++j) loop += " includes " + chain_[j].filename().string();
      error = where + "include loop: " + loop + " includes " + same.filename().string() + " again";
      return false;
    }
    std::string why;
    std::optional<std::string> text = readScriptFile(file, why);
    if (!text) {
      error = where + "cannot read the included script " + file.string() + ": " + why;
      return false;
    }
    chain_.push_back(same);
    // Passes the joined path on as the name, so includes inside that file start from its own
    // folder and messages point to it.
    const bool ok = read(*text, file.string(), out, error);
    chain_.pop_back();
    return ok;
  }

  const ScriptArgs& args_;
  const bool fromFiles_;
  std::vector<std::filesystem::path> chain_;  // the files being read, outermost first
  std::set<std::string> used_;               // the variables some line used
};

}  // namespace

// For a script given as text. Includes are refused here and, unlike in load(), a variable that no
// line uses is not an error.
std::optional<Script> Script::parse(const std::string& source, const std::string& name, std::string& error,
                                    const ScriptArgs& args) {
  Script script;
  script.name = name;
  ScriptReader reader(args, false);
  if (!reader.read(source, name, script.commands, error)) return std::nullopt;
  return script;
}

std::optional<Script> Script::load(const std::filesystem::path& file, const ScriptArgs& args, std::string& error) {
  std::string why;
  std::optional<std::string> source = readScriptFile(file, why);
  if (!source) {
    error = "cannot read the script " + file.string() + ": " + why;
    return std::nullopt;
  }
  Script script;
  script.name = file.string();
  ScriptReader reader(args, true);
  std::error_code ec;
  reader.enter(std::filesystem::weakly_canonical(file, ec));
  if (!reader.read(*source, script.name, script.commands, error)) return std::nullopt;
  // Checked once the includes have been read, so a variable used only in an included script
  // counts. A use inside a comment does not, since comments are cut before variables are filled
  // in.
  for (const auto& [name, _] : args)
    if (!reader.used().count(name)) {
      error = "--script-arg " + name + " is used nowhere in " + script.name + " or the scripts it includes";
      return std::nullopt;
    }
  return script;
}

// The engine and the hooks are held by reference and must outlive the runner. `step` is the length
// of one frame in seconds; until() counts with it, and runSeconds() does when the game clock
// stands still.
ScriptRunner::ScriptRunner(engine::Engine& engine, DriverHooks& hooks, std::function<void()> runFrame,
                           double step)
    : engine_(engine), hooks_(hooks), runFrame_(std::move(runFrame)), step_(step) {}

ScriptResult ScriptRunner::run(const Script& script) {
  for (const auto& c : script.commands) {
    // The first failure ends the run, so later commands do not act on a state the script did not
    // expect. A script without commands passes.
    if (!runCommand(script, c)) return ScriptResult::Failed;
    // A game that closed itself has nothing left to check.
    if (engine_.quitRequested()) {
      engine::log("The game closed itself at " + c.file + ":" + std::to_string(c.line) +
                  "; the script ends there.");
      // Leaves the loop and still counts as passed; the commands that follow are not checked.
      break;
    }
  }
  return ScriptResult::Passed;
}

bool ScriptRunner::runCommand(const Script& script, const ScriptCommand& c) {
  std::string expected;
  // A command from the reader brings its row along. One with a negative form is matched here, so
  // that it fails with a message and does not index the table.
  const int form = c.form >= 0 ? c.form : ScriptCommands::match(c, expected);
  if (form < 0) return fail(script, c, expected, c.source);
  return ScriptCommands::forms()[static_cast<std::size_t>(form)].run(*this, script, c);
}

bool ScriptRunner::fail(const Script&, const ScriptCommand& c, const std::string& expected,
                        const std::string& found) {
  // The full message with both sides goes to standard error; the log gets just the place and the
  // command.
  std::string msg = c.file + ":" + std::to_string(c.line) + ": " + c.source + "\n  expected: " +
                    expected + "\n  found:    " + found;
  std::cerr << msg << std::endl;
  engine::log("Script check failed: " + engine::escapeForLog(c.file) + ":" + std::to_string(c.line) + ": " +
              engine::escapeForLog(c.source));
  return false;
}

void ScriptRunner::runSeconds(double seconds) {
  double passed = 0;
  // Without the epsilon, sixty steps of 1/60 s could add up to slightly less than 1 and cost one
  // frame more.
  while (passed + engine::kTimeEpsilon < seconds) {
    const double before = engine_.clock().time;
    runFrame_();
    const double advanced = engine_.clock().time - before;
    // Counts the game's own time, so a clock that advances half a step per frame needs twice as
    // many frames. When it stands still, as in a paused game, the fixed step is counted instead,
    // or the wait would not end.
    passed += advanced > 0 ? advanced : step_;
  }
}

Object* ScriptRunner::findObject(const std::string& path) { return engine_.find(path); }

Component* ScriptRunner::findActiveComponent(const std::string& typeName) {
  // The scene is searched before the persistent objects, so its component wins when both have an
  // active one of this type.
  for (Object* root : {&engine_.sceneRoot(), &engine_.persistentRoot()}) {
    std::vector<Component*> all = root->getComponentsInChildren<Component>();
    for (Component* c : all)
      if (c->typeName() == typeName && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

std::optional<nlohmann::json> ScriptRunner::saveMember(const std::string& member, std::string& why) {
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
  // Walks down from the whole record: `casualProps.dressLocked[3]` goes to casualProps, then
  // dressLocked, then element 3. `node` points into `record`, which must therefore stay alive
  // until the return copies the value out.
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
        // Names the path only as far as the step that failed: for `a[9].b` with a short array it
        // says `no element a[9]`.
        why = "no element " + member.substr(0, close == std::string::npos ? member.size() : close + 1);
        return std::nullopt;
      }
      node = &(*node)[static_cast<std::size_t>(idx)];
      i = close + 1;
      continue;
    }
    std::size_t end = member.find_first_of(".[", i);
    std::string key = member.substr(i, end == std::string::npos ? std::string::npos : end - i);
    // The node is const, and operator[] on a const object requires the key to exist, so it is
    // looked for first.
    if (!node->is_object() || !node->contains(key)) {
      why = "no member " + member.substr(0, end == std::string::npos ? member.size() : end);
      return std::nullopt;
    }
    node = &(*node)[key];
    i = end == std::string::npos ? member.size() : end;
  }
  return *node;
}

}  // namespace runway
