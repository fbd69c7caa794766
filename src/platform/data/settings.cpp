/*
 * Reports faults in scene files, looks up referenced objects and converts colours to and from hex
 * text. Readers fail with the context's current file and JSON path; references resolve in deferred
 * work, once the tree exists.
 */
#include "platform/data/settings.h"

#include <cstdio>

namespace engine {

// The base is initialised before the members, so the message copies the strings before they are
// moved from.
SceneError::SceneError(std::string file, std::string jsonPath, std::string expected, std::string found)
    : std::runtime_error(file + ": at " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": expected " +
                         expected + (found.empty() ? std::string() : ", found " + found)),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      expected_(std::move(expected)) {}

namespace detail {
std::string describeJson(const nlohmann::json& j) {
  std::string s = j.dump();
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}
}  // namespace detail

void BindContext::fail(std::string_view expected, const nlohmann::json& found) const {
  throw SceneError(file, jsonPath, std::string(expected), detail::describeJson(found));
}

Object* BindContext::resolve(std::string_view path) const {
  if (path.starts_with("./") || path.starts_with("../") || path == "." || path == "..")
    return self ? self->find(path) : nullptr;
  Object* o = sceneRoot ? sceneRoot->find(path) : nullptr;
  // A path that leads to the scene root itself counts as not found.
  return o == sceneRoot ? nullptr : o;
}

bool SettingTraits<Color>::parse(std::string_view s, Color& out) {
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::uint8_t v[4] = {0, 0, 0, 255};
  // Digit pairs start at i + 1: in "#ff8000", i = 2 reads "80" and stores 128 in v[1]. With six
  // digits v[3] stays 255, opaque.
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    int hi = hex(s[i + 1]), lo = i + 2 < s.size() ? hex(s[i + 2]) : -1;
    if (hi < 0 || lo < 0) return false;
    v[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  // Assigned only after every digit passed, so a failed parse leaves `out` unchanged.
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

nlohmann::json SettingTraits<Color>::write(const Color& c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return std::string(buf);
}

}  // namespace engine
