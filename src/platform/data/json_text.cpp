/*
 * Screens outside text in one pass that only counts nesting, then hands what fits to the parser
 * and turns its exceptions into nullopt plus a reason.
 */
#include "platform/data/json_text.h"

#include "platform/core/log.h"

namespace engine {

bool jsonNestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    // Brackets inside a string are plain text, and the character after a backslash can't close the
    // string.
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
      // With limit 2, "[[1]]" passes, while "[[[" returns true at its third bracket without
      // reading the rest.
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

}  // namespace engine
