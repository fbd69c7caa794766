/*
 * Takes setting overrides from a JSON file or value, brings nested and dotted spellings into one
 * nested tree, and answers lookups by dotted key. loadFile() checks the file and passes it to
 * set(), which flattens the input into leaves and rebuilds the tree from them; find() walks that
 * tree one name at a time. check() flattens the tree again and holds each leaf against the
 * declared keys, so subsystems must declare theirs before it runs or their settings count as
 * unknown. Its messages begin with the origin kept in source_.
 */
#include "platform/services/config.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/data/json_text.h"

namespace engine {
namespace {

// Config files are written by hand: anything this big is not one.
constexpr std::uintmax_t kMaxConfigBytes = 1u << 20;
// What the messages show a file to look like: one the game takes as it is.
constexpr const char* kExample = R"({"ads": {"direct": {"interstitial": {"fill": 0.5}}}})";

using Leaves = std::vector<std::pair<std::string, const nlohmann::json*>>;

// A member name with an empty dotted part ("", ".ads", "ads..direct", "ads."):
// no key is spelt so, and folding it into the nested form would drop the
// empty part and put the value under another key.
bool hasEmptyPart(std::string_view name) {
  return name.empty() || name.front() == '.' || name.back() == '.' || name.find("..") != std::string_view::npos;
}

std::string joined(const std::string& prefix, const std::string& key) {
  return prefix.empty() ? key : prefix + "." + key;
}

// Every value that is not a non-empty object, with its dotted key; members
// with an empty part are left out.
void collectLeaves(const nlohmann::json& node, const std::string& prefix, Leaves& out, bool top = true) {
  // An empty object below the root counts as a leaf, so {"ads": {}} still yields 'ads' for check()
  // to judge, while an empty root yields nothing.
  if (node.is_object() && (top || !node.empty())) {
    for (const auto& [key, value] : node.items())
      if (!hasEmptyPart(key)) collectLeaves(value, joined(prefix, key), out, false);
    return;
  }
  // The pointer goes into the caller's tree, so the leaves are usable only while that tree lives
  // unchanged.
  out.emplace_back(prefix, &node);
}

// The dotted keys, as written, of the members collectLeaves leaves out.
void collectBadKeys(const nlohmann::json& node, const std::string& prefix, std::vector<std::string>& out) {
  if (!node.is_object()) return;
  for (const auto& [key, value] : node.items()) {
    // A bad name is reported once and not searched further: {"ads.": {"": 1}} gives only 'ads.'.
    if (hasEmptyPart(key)) out.push_back(joined(prefix, key));
    else collectBadKeys(value, joined(prefix, key), out);
  }
}

std::string quotedList(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) out += (out.empty() ? "'" : ", '") + escapeForLog(k, 80) + "'";
  return out;
}

// The node under a dotted key, made (as objects) where missing.
nlohmann::json& nodeAt(nlohmann::json& root, std::string_view dottedKey) {
  nlohmann::json* node = &root;
  for (;;) {
    const std::size_t dot = dottedKey.find('.');
    // A plain value in the way gives place to an object: after "ads" = 1, the key "ads.direct"
    // turns the 1 into a section holding "direct".
    if (!node->is_object()) *node = nlohmann::json::object();
    node = &(*node)[std::string(dottedKey.substr(0, dot))];
    if (dot == std::string_view::npos) return *node;
    dottedKey.remove_prefix(dot + 1);
  }
}

const char* typeName(ConfigType type) {
  switch (type) {
    case ConfigType::Boolean: return "boolean";
    case ConfigType::Integer: return "integer";
    case ConfigType::Number: return "number";
    case ConfigType::String: return "string";
    case ConfigType::Object: return "object";
  }
  return "?";
}

// A bound as a reader writes it: 16, not 16.000000.
std::string number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

bool hasType(const nlohmann::json& v, ConfigType type) {
  switch (type) {
    case ConfigType::Boolean: return v.is_boolean();
    // True for signed and unsigned whole numbers but not for 5.0, which the JSON library keeps as
    // a float.
    case ConfigType::Integer: return v.is_number_integer();
    case ConfigType::Number: return v.is_number();
    case ConfigType::String: return v.is_string();
    case ConfigType::Object: return v.is_object();
  }
  return false;
}

}  // namespace

bool Config::loadFile(const std::filesystem::path& file, std::string& error) {
  const std::string name = "the config file " + file.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "cannot read " + name + ": " +
            (std::filesystem::exists(file, ec) ? "it is not a regular file" : "there is no such file");
    return false;
  }
  // A failed size query returns the largest value of its type, so it is refused here as well.
  if (std::filesystem::file_size(file, ec) > kMaxConfigBytes) {
    error = name + " is larger than a config file can be (1 MB)";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  if (!in) {
    error = "cannot read " + name;
    return false;
  }
  std::string why;
  std::optional<nlohmann::json> j = parseOutsideJson(ss.str(), why);
  if (!j) {
    error = name + " cannot be used: " + why + "; it must hold one JSON object such as " + kExample;
    return false;
  }
  if (!j->is_object()) {
    error = name + " holds a JSON " + std::string(j->type_name()) + "; it must hold one JSON object of settings";
    return false;
  }
  std::vector<std::string> bad;
  // Refused before set() is reached, as set() would only leave these members out; a file refused
  // at this or an earlier step leaves the previous settings untouched.
  collectBadKeys(*j, "", bad);
  if (!bad.empty()) {
    error = name + ": key(s) with an empty part (a dot at an end, or two together) " + quotedList(bad) +
            "; keys are names joined by single dots, such as " + kExample;
    return false;
  }
  set(*j);
  // Must follow set(), which resets source_ to its general name.
  source_ = name;
  return true;
}

void Config::set(const nlohmann::json& values) {
  source_ = "the settings";
  values_ = nlohmann::json::object();
  badKeys_.clear();
  if (!values.is_object()) return;
  collectBadKeys(values, "", badKeys_);
  Leaves leaves;
  collectLeaves(values, "", leaves);
  // {"ads.direct": {"interstitial.fill": 0.5}} arrives as the leaf 'ads.direct.interstitial.fill'
  // and is stored four levels deep, where find() expects it.
  for (const auto& [key, value] : leaves) nodeAt(values_, key) = *value;
}

const nlohmann::json* Config::find(std::string_view dottedKey) const {
  const nlohmann::json* node = &values_;
  // An empty key returns the whole tree, and one trailing dot is ignored, since "ads." leaves
  // nothing to look up after 'ads'. The pointer goes into values_ and does not outlast a later
  // set().
  while (!dottedKey.empty()) {
    const std::size_t dot = dottedKey.find('.');
    if (!node->is_object()) return nullptr;
    auto it = node->find(std::string(dottedKey.substr(0, dot)));
    if (it == node->end()) return nullptr;
    node = &*it;
    dottedKey = dot == std::string_view::npos ? std::string_view{} : dottedKey.substr(dot + 1);
  }
  return node;
}

void Config::declare(std::string dottedKey, ConfigType type, std::string meaning, std::optional<ConfigRange> range) {
  auto same = [&](const ConfigKey& k) { return k.key == dottedKey; };
  ConfigKey entry{std::move(dottedKey), type, std::move(meaning), range};
  if (auto it = std::find_if(declared_.begin(), declared_.end(), same); it != declared_.end()) {
    *it = std::move(entry);
    return;
  }
  declared_.push_back(std::move(entry));
}

bool Config::check(std::string& error) const {
  std::string unknown, mistyped, outside;
  Leaves leaves;
  collectLeaves(values_, "", leaves);
  std::vector<std::string> seen;  // a section is reported once, not once per member
  for (const auto& [key, value] : leaves) {
    // The declared key is the leaf itself or a section holding it.
    const ConfigKey* declared = nullptr;
    // The dot added to a section's name keeps 'ads' from claiming 'adsx.fill'. The loop runs to
    // the end, so the last matching declaration decides.
    for (const ConfigKey& k : declared_)
      if (key == k.key || (k.type == ConfigType::Object && key.starts_with(k.key + "."))) declared = &k;
    if (!declared) {
      unknown += (unknown.empty() ? "'" : ", '") + escapeForLog(key) + "'";
      continue;
    }
    const nlohmann::json* checked = declared->key == key ? value : find(declared->key);
    // Range comes before type: with an integer key from 1 to 16, 20.5 is reported as outside,
    // while 2.5 passes here and is reported as mistyped below. The negated test also refuses NaN,
    // for which both comparisons are false.
    if (checked && declared->range && checked->is_number() &&
        !(checked->get<double>() >= declared->range->least && checked->get<double>() <= declared->range->most)) {
      outside += (outside.empty() ? "'" : ", '") + declared->key + "' must be from " + number(declared->range->least) +
                 " to " + number(declared->range->most) + ", not " + escapeForLog(checked->dump(), 40);
      continue;
    }
    if (!checked || hasType(*checked, declared->type) ||
        std::find(seen.begin(), seen.end(), declared->key) != seen.end())
      continue;
    seen.push_back(declared->key);
    const ConfigType t = declared->type;
    // dump() would throw on a string that is not valid UTF-8; the replace handler keeps the report
    // going.
    mistyped += (mistyped.empty() ? "'" : ", '") + declared->key +
                (t == ConfigType::Integer || t == ConfigType::Object ? "' must be an " : "' must be a ") +
                typeName(t) + ", not " +
                escapeForLog(checked->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), 40);
  }
  if (unknown.empty() && mistyped.empty() && outside.empty() && badKeys_.empty()) return true;
  error = source_ + ":";
  if (!badKeys_.empty()) error += " key(s) with an empty part " + quotedList(badKeys_) + ";";
  if (!unknown.empty()) {
    error += " unknown key(s) " + unknown + ";";
    error += declared_.empty() ? " no keys are read in this build" : " the keys read are:\n" + describeKeys();
  }
  // After the key list, which spans lines, the mistyped values start on a new one.
  if (!mistyped.empty()) error += (unknown.empty() ? " " : "\n") + mistyped;
  if (!outside.empty()) error += (unknown.empty() && mistyped.empty() ? " " : "\n") + outside;
  return false;
}

std::string Config::describeKeys() const {
  // Sorts a copy, so declared() keeps its own order.
  std::vector<ConfigKey> sorted = declared_;
  std::sort(sorted.begin(), sorted.end(), [](const ConfigKey& a, const ConfigKey& b) { return a.key < b.key; });
  std::string out;
  for (const ConfigKey& k : sorted) out += "  " + k.key + " (" + typeName(k.type) + "): " + k.meaning + "\n";
  return out;
}

void Config::resetForTesting() {
  // clear() empties the object but keeps it an object, the form find() and nodeAt() walk.
  values_.clear();
  badKeys_.clear();
  declared_.clear();
  source_ = "the settings";
}

Config& config() { return Locator::get<Config>(); }

}  // namespace engine
