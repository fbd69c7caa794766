#include "platform/data/json_text.h"

#include "platform/core/log.h"
#include "platform/services/storage.h"

namespace engine {

bool jsonNestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::optional<nlohmann::json> parseOutsideJson(std::string_view text, std::string& why, int maxDepth) {
  if (jsonNestsDeeperThan(text, maxDepth)) {
    why = "it nests deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // out_of_range (1e999) as well as parse_error: both mean the file is unusable.
    why = text.empty() ? std::string("it is empty") : "it is not JSON: " + escapeForLog(e.what());
    return std::nullopt;
  }
}

std::optional<nlohmann::json> readJsonObjectFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                                 int maxDepth, std::string& why, std::string* textRead) {
  std::string error;
  ReadFailure failure = ReadFailure::None;
  std::optional<std::string> text = readWholeText(file, &error, maxBytes, &failure);
  if (!text) {
    if (failure == ReadFailure::NotRegular) why = "it is not a regular file";
    else if (failure == ReadFailure::TooLarge)
      why = "it is more than " + std::to_string(maxBytes) + " bytes, far more than such a file holds";
    else why = error;
    return std::nullopt;
  }
  std::optional<nlohmann::json> parsed = parseOutsideJson(*text, why, maxDepth);
  if (!parsed) return std::nullopt;
  if (!parsed->is_object()) {
    why = std::string("it holds a JSON ") + parsed->type_name() + ", not an object";
    return std::nullopt;
  }
  if (textRead != nullptr) *textRead = std::move(*text);
  return parsed;
}

}  // namespace engine
