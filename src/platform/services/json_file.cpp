/*
 * Reads a file up to a size cap, parses it under a depth limit and returns it only if its top
 * level is an object; the first step that fails ends the call.
 */
#include "platform/services/json_file.h"

#include "platform/data/json_text.h"
#include "platform/services/storage.h"

namespace engine {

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
  // Moved out only after every check has passed, so a failed read leaves the caller's string as it
  // was.
  if (textRead != nullptr) *textRead = std::move(*text);
  return parsed;
}

}  // namespace engine
