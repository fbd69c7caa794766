#include "platform/services/preferences.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/services/json_text.h"
#include "platform/services/storage.h"

namespace engine {

namespace {

// Whole numbers in int range only; 3.0 counts as 3 since some tools write integers that way.
std::optional<int> asInt(const nlohmann::json& value) {
  constexpr auto lowest = std::numeric_limits<int>::min();
  constexpr auto highest = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(highest)) return static_cast<int>(v);
  } else if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v >= lowest && v <= highest) return static_cast<int>(v);
  } else if (value.is_number_float()) {
    double v = value.get<double>();
    if (std::trunc(v) == v && v >= lowest && v <= highest) return static_cast<int>(v);
  }
  return std::nullopt;
}

// A free name next to the file, so two corrupt files in the same second both survive.
std::filesystem::path corruptName(const std::filesystem::path& file) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  const std::string base = file.string() + ".corrupt-" + std::to_string(now);
  std::filesystem::path candidate = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(resolveDataPath(file)) {
  load();
}

void Preferences::load() {
  if (!fileExists(file_)) return;
  std::string readError;
  std::optional<std::string> text = readWholeText(file_, &readError);
  if (!text) {
    // Unreadable is not corrupt: leave the file where it is, a later save replaces it.
    lastError_ = "preferences: " + readError;
    log(lastError_);
    return;
  }

  std::string problem;
  std::optional<nlohmann::json> read = parseOutsideJson(*text, problem);
  nlohmann::json parsed;
  if (read) {
    parsed = std::move(*read);
    if (!parsed.is_object()) problem = std::string("top level is ") + parsed.type_name();
  }
  if (!problem.empty()) {
    const std::filesystem::path aside = corruptName(file_);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    lastError_ =
        "preferences: " + file_.string() + " is corrupt (" + problem + "); " +
        (ec ? "could not move it aside: " + ec.message() : "moved aside to " + aside.string()) +
        "; starting empty";
    log(lastError_);
    return;
  }

  std::string dropped;
  for (const auto& [key, value] : parsed.items()) {
    if (std::optional<int> v = asInt(value)) {
      values_[key] = *v;
    } else {
      dropped += (dropped.empty() ? "" : ", ") + key;
    }
  }
  if (!dropped.empty()) {
    lastError_ =
        "preferences: " + file_.string() + ": dropped entries that are not integers: " + dropped;
    log(lastError_);
  }
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Preferences::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
}

bool Preferences::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

bool Preferences::save() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values_) out[key] = value;
  // Replacing invalid UTF-8 in keys keeps save() from throwing over one bad key.
  const std::string text =
      out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::string writeError;
  if (!writeWholeText(file_, text, &writeError)) {
    lastError_ = "preferences: " + writeError;
    return false;
  }
  lastError_.clear();
  return true;
}

std::unique_ptr<Preferences> Preferences::makeDefault() {
  return std::make_unique<Preferences>(dataDir() / "prefs.json");
}

Preferences& preferences() { return Locator::get<Preferences>(); }
void resetPreferencesForTesting() { Locator::provide<Preferences>(nullptr); }

}  // namespace engine
