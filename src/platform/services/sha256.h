#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 of raw bytes (embedded zero bytes included), e.g. to fingerprint saves
// and downloaded content.
std::array<std::uint8_t, 32> sha256(std::string_view bytes);

// The same digest as 64 lower-case hex digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace engine
