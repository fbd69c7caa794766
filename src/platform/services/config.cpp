#include "platform/services/config.h"

#include <fstream>
#include <sstream>

namespace engine {

bool Config::loadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    nlohmann::json j = nlohmann::json::parse(ss.str());
    if (!j.is_object()) {
      error = file.string() + " must hold one JSON object";
      return false;
    }
    values_ = std::move(j);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    error = file.string() + " is not valid JSON: " + e.what();
    return false;
  }
}

const nlohmann::json* Config::find(std::string_view dottedKey) const {
  const nlohmann::json* node = &values_;
  while (!dottedKey.empty()) {
    std::size_t dot = dottedKey.find('.');
    std::string key(dottedKey.substr(0, dot));
    dottedKey = dot == std::string_view::npos ? std::string_view{} : dottedKey.substr(dot + 1);
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

Config& config() {
  static auto* c = new Config();
  return *c;
}

}  // namespace engine
