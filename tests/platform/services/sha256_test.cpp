/*
 * Checks SHA-256 against known answers, first as hex text for inputs of differing length, then as
 * raw bytes.
 */
#include "platform/services/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Sha256Test, MatchesPublishedVectors) {
  struct Case {
    const char* label;
    std::string input;
    const char* hex;
  };
  // The 56-byte input leaves no room in its 64-byte block for the 0x80 mark and 8-byte length, so
  // padding spills into a second; a million bytes fill exactly 15625 blocks, so padding takes one
  // more.
  const std::vector<Case> cases = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"million a", std::string(1'000'000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // A lone zero byte: catches inputs cut short at the first NUL.
      {"zero byte", std::string(1, '\0'),
       "6e340b9cffb37a989ca544e6bb780a2c78901d3fb33738768511a30617afa01d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(sha256Hex(c.input), c.hex);
  }
}

TEST(Sha256Test, RawDigestIsTheHexDigitsAsBytes) {
  const auto digest = sha256("abc");
  // The hex for abc runs ba 78 ... ad, so each pair is one byte, high digit first.
  EXPECT_EQ(digest.front(), 0xba);
  EXPECT_EQ(digest[1], 0x78);
  EXPECT_EQ(digest.back(), 0xad);
}

}  // namespace
}  // namespace engine
