#pragma once

#include <string>

#include "platform/data/settings.h"

namespace engine {

// A setting that holds a secret (an SDK key): read from scene and config
// files like a text, but written out, in dumps or anywhere else, only as
// whether it is set. Nothing prints the value by accident.
class SecretText {
 public:
  SecretText() = default;
  explicit SecretText(std::string value) : value_(std::move(value)) {}
  const std::string& reveal() const { return value_; }
  bool empty() const { return value_.empty(); }

 private:
  std::string value_;
};

template <>
struct SettingTraits<SecretText> {
  static constexpr const char* kind = "secret";
  static void read(SecretText& out, const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_string()) ctx.fail("a text", nlohmann::json("<not shown>"));
    out = SecretText(j.get<std::string>());
  }
  static nlohmann::json write(const SecretText& v) { return v.empty() ? "<not set>" : "<set, not shown>"; }
};

}  // namespace engine
