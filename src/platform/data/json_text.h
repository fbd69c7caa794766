#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Files from outside the game (settings, preferences, saves) nest no deeper than
// this; the parser recurses, so a deeper file could exhaust the stack.
inline constexpr int kMaxJsonDepth = 32;

// How deep arrays and objects nest, counted without building anything, so a
// hostile file is turned away before the parser spends memory on it.
bool jsonNestsDeeperThan(std::string_view text, int limit);

// Parses outside text with the depth guard and every parser failure caught
// (bad syntax, a number past a double's range). Nullopt with `why` saying what
// is wrong ("it is empty", "it is not JSON: ...", "it nests deeper than 32 levels");
// the parser's message quotes the bytes it stopped at, so `why` is escaped for the log.
std::optional<nlohmann::json> parseOutsideJson(std::string_view text, std::string& why,
                                               int maxDepth = kMaxJsonDepth);

// Reads a file of the game's own that must hold one JSON object (the save file,
// the lookbook): at most `maxBytes`, nested at most `maxDepth` levels. Nullopt
// with `why` saying what is wrong ("it is not a regular file", "it is not JSON:
// ...", "it holds a JSON array, not an object"). `textRead`, when given,
// receives the file's bytes.
std::optional<nlohmann::json> readJsonObjectFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                                 int maxDepth, std::string& why, std::string* textRead = nullptr);

}  // namespace engine
