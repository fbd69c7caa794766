// The --config reader and key check on any bytes: a message, never a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/data/json_text.h"
#include "platform/services/config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietHeadless();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = fuzzing::scratchFolder() / "config.json";
  fuzzing::writeBytes(file, data, size);
  engine::Config config;
  config.declare("ads.mediationSdkKey", engine::ConfigType::String, "a text");
  config.declare("ads.direct", engine::ConfigType::Object, "a section");
  config.declare("promo.retries", engine::ConfigType::Integer, "a count");
  config.declare("promo.enabled", engine::ConfigType::Boolean, "a flag");
  config.declare("ads.direct.banner.fill", engine::ConfigType::Number, "a share inside a section");
  std::string error;
  if (config.loadFile(file, error)) {
    config.check(error);
    (void)config.get<double>("ads.direct.banner.fill", 0.0);
    (void)config.get<int>("promo.retries", 0);
    (void)config.get<std::string>("ads.mediationSdkKey", "");
    (void)config.describeKeys();
  }
  // The same members handed over directly, as tests do: what the file check
  // refuses (a key with an empty part) must not reach the key check either.
  std::string why;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (std::optional<nlohmann::json> j = engine::parseOutsideJson(bytes, why)) {
    config.set(*j);
    config.check(error);
    (void)config.get<double>("ads.direct.banner.fill", 0.0);
  }
  return 0;
}
