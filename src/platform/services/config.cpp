#include "platform/services/config.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/services/json_text.h"

namespace engine {
namespace {

// Config files are written by hand: anything this big is not one.
constexpr std::uintmax_t kMaxConfigBytes = 1u << 20;

void flatten(const nlohmann::json& node, const std::string& prefix,
             std::map<std::string, nlohmann::json, std::less<>>& out) {
  if (node.is_object() && (prefix.empty() || !node.empty())) {
    for (const auto& [key, value] : node.items()) flatten(value, prefix.empty() ? key : prefix + "." + key, out);
    return;
  }
  out[prefix] = node;
}

const char* typeName(ConfigType type) {
  switch (type) {
    case ConfigType::Boolean: return "boolean";
    case ConfigType::Integer: return "integer";
    case ConfigType::Number: return "number";
    case ConfigType::String: return "string";
  }
  return "?";
}

bool hasType(const nlohmann::json& v, ConfigType type) {
  switch (type) {
    case ConfigType::Boolean: return v.is_boolean();
    case ConfigType::Integer: return v.is_number_integer();
    case ConfigType::Number: return v.is_number();
    case ConfigType::String: return v.is_string();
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
    error = name + " cannot be used: " + why + "; it must hold one JSON object such as {\"ads\": {\"direct\": {\"fillRate\": 0.5}}}";
    return false;
  }
  if (!j->is_object()) {
    error = name + " holds a JSON " + std::string(j->type_name()) + "; it must hold one JSON object of settings";
    return false;
  }
  set(*j);
  source_ = name;
  return true;
}

void Config::set(const nlohmann::json& values) {
  values_.clear();
  source_ = "the settings";
  if (values.is_object()) flatten(values, "", values_);
}

const nlohmann::json* Config::find(std::string_view dottedKey) const {
  auto it = values_.find(dottedKey);
  return it == values_.end() ? nullptr : &it->second;
}

void Config::declare(std::string dottedKey, ConfigType type, std::string meaning) {
  auto same = [&](const ConfigKey& k) { return k.key == dottedKey; };
  if (auto it = std::find_if(declared_.begin(), declared_.end(), same); it != declared_.end()) {
    *it = ConfigKey{std::move(dottedKey), type, std::move(meaning)};
    return;
  }
  declared_.push_back(ConfigKey{std::move(dottedKey), type, std::move(meaning)});
}

bool Config::check(std::string& error) const {
  std::string unknown, mistyped;
  for (const auto& [key, value] : values_) {
    auto it = std::find_if(declared_.begin(), declared_.end(), [&](const ConfigKey& k) { return k.key == key; });
    if (it == declared_.end()) {
      unknown += (unknown.empty() ? "'" : ", '") + key + "'";
    } else if (!hasType(value, it->type)) {
      const ConfigType t = it->type;
      mistyped += (mistyped.empty() ? "'" : ", '") + key + (t == ConfigType::Integer ? "' must be an " : "' must be a ") +
                  typeName(t) + ", not " +
                  printableAscii(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 40));
    }
  }
  if (unknown.empty() && mistyped.empty()) return true;
  error = source_ + ":";
  if (!unknown.empty()) {
    error += " unknown key(s) " + unknown + ";";
    error += declared_.empty() ? " no keys are read in this build" : " the keys read are:\n" + describeKeys();
  }
  if (!mistyped.empty()) error += (unknown.empty() ? " " : "\n") + mistyped;
  return false;
}

std::string Config::describeKeys() const {
  std::vector<ConfigKey> sorted = declared_;
  std::sort(sorted.begin(), sorted.end(), [](const ConfigKey& a, const ConfigKey& b) { return a.key < b.key; });
  std::string out;
  for (const ConfigKey& k : sorted) out += "  " + k.key + " (" + typeName(k.type) + "): " + k.meaning + "\n";
  return out;
}

void Config::resetForTesting() {
  values_.clear();
  declared_.clear();
  source_ = "the settings";
}

Config& config() {
  static auto* c = new Config();
  return *c;
}

}  // namespace engine
