#include "platform/services/sha256.h"

#include <nettle/sha2.h>

namespace engine {

std::array<std::uint8_t, 32> sha256(std::string_view bytes) {
  // Nettle: a plain C library that builds for the browser as it does here,
  // with no provider to load and nothing that can fail at run time.
  static_assert(SHA256_DIGEST_SIZE == 32);
  std::array<std::uint8_t, 32> digest{};
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  sha256_digest(&ctx, digest.size(), digest.data());
  return digest;
}

std::string sha256Hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(64);
  for (std::uint8_t b : sha256(bytes)) {
    hex += digits[b >> 4];
    hex += digits[b & 0x0f];
  }
  return hex;
}

}  // namespace engine
