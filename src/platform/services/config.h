#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Setting overrides for this run (--config FILE): one JSON object whose
// members later code looks up by a dotted key ("ads.direct.fillRate").
// Missing keys give the caller's default.
class Config {
 public:
  // False (with `error`) when the file cannot be read or is not a JSON object;
  // the settings then stay as they were.
  bool loadFile(const std::filesystem::path& file, std::string& error);
  void set(nlohmann::json values) { values_ = std::move(values); }
  const nlohmann::json* find(std::string_view dottedKey) const;

  template <class T>
  T get(std::string_view dottedKey, T fallback) const {
    const nlohmann::json* v = find(dottedKey);
    if (!v) return fallback;
    try {
      return v->get<T>();
    } catch (const nlohmann::json::exception&) {
      return fallback;
    }
  }

 private:
  nlohmann::json values_ = nlohmann::json::object();
};

Config& config();

}  // namespace engine
