#include "platform/services/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

std::array<std::uint8_t, 32> sha256(std::string_view bytes) {
  std::array<std::uint8_t, 32> digest{};
  unsigned int length = 0;
  // Only fails if OpenSSL itself is broken (no provider, out of memory): not recoverable here.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    throw std::runtime_error("sha256: OpenSSL digest failed");
  }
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
