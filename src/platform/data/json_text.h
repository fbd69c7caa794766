#pragma once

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

}  // namespace engine
