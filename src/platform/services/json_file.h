#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Reads a file of the game's own that must hold one JSON object (the save file,
// the lookbook): at most `maxBytes`, nested at most `maxDepth` levels. Nullopt
// with `why` saying what is wrong ("it is not a regular file", "it is not JSON:
// ...", "it holds a JSON array, not an object"). `textRead`, when given,
// receives the file's bytes.
std::optional<nlohmann::json> readJsonObjectFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                                 int maxDepth, std::string& why, std::string* textRead = nullptr);

}  // namespace engine
