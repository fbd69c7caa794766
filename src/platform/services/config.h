#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What a config key holds; a value of another type is refused by check().
// Object: a whole section the subsystem reads and checks itself.
enum class ConfigType { Boolean, Integer, Number, String, Object };

// The values a number key takes, both ends included.
struct ConfigRange {
  double least, most;
};

struct ConfigKey {
  std::string key;      // dotted: "promo.listAddress"
  ConfigType type;
  std::string meaning;  // one line for --help and the README
  std::optional<ConfigRange> range;  // Integer and Number keys: a value outside is refused
};

// Setting overrides for this run (--config FILE): one JSON object whose
// members later code looks up by a dotted key ("promo.listAddress"), written
// nested ({"promo": {"listAddress": "..."}}) or flat ({"promo.listAddress": "..."}).
// Missing keys give the caller's default.
//
// Each subsystem declares the keys it reads, once, when it registers its
// components; check() then refuses a file with a key nobody reads (a typo
// would otherwise be silently ignored) or a value of the wrong type.
class Config {
 public:
  static std::unique_ptr<Config> makeDefault() { return std::make_unique<Config>(); }
  // False (with `error`) when the file cannot be read, is not a JSON object,
  // nests too deep or has a key with an empty dotted part (".ads", "ads..x");
  // the settings then stay as they were.
  bool loadFile(const std::filesystem::path& file, std::string& error);
  // Replaces the values (tests); members as loadFile takes them, a key with an
  // empty part left out and named by check().
  void set(const nlohmann::json& values);
  // The value (a leaf or a whole section) under the key, or null.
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

  // Declaring a key again replaces its entry, so registering twice is harmless.
  void declare(std::string dottedKey, ConfigType type, std::string meaning,
               std::optional<ConfigRange> range = std::nullopt);
  const std::vector<ConfigKey>& declared() const { return declared_; }
  // False (with `error` naming every unknown key, every mistyped value and
  // every number outside its key's range, and the file they came from) unless
  // all loaded keys are declared with their type.
  bool check(std::string& error) const;
  // "  key (type): meaning" lines of every declared key, sorted.
  std::string describeKeys() const;

  void resetForTesting();

 private:
  nlohmann::json values_ = nlohmann::json::object();  // nested; flat dotted members are expanded
  std::vector<std::string> badKeys_;  // members set() left out, for check() to name
  std::vector<ConfigKey> declared_;
  std::string source_ = "the settings";
};

// The settings in the service locator; empty unless the app loaded a file.
Config& config();

}  // namespace engine
