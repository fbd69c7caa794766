/*
 * Tests escapeForLog, which turns arbitrary bytes into one length-limited line of UTF-8, and the
 * log file, which turns over into a single previous file at its size limit. The escape cases run
 * as a table with a limit of 8 characters. The file test changes log settings shared by the whole
 * program, so it ends file logging and restores the default limit before it reads the results.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/services/storage.h"
#include "platform/services/temp_folder.h"

namespace {

struct EscapeCase {
  const char* name;
  // A std::string rather than a char pointer, so that an input can hold a zero byte; TabAndNul
  // passes its length, 2, for that reason.
  std::string in;
  std::string out;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class EscapeForLog : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeForLog, WritesOutsideTextAsOnePlainUtf8Piece) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(engine::escapeForLog(c.in, 8), c.out);
}

// The UTF-8 bytes of U+FFFD, the replacement character. Each byte that is not part of a valid
// sequence gives one: the three bytes of an encoded surrogate give three, a sequence cut after two
// bytes gives two.
const std::string kFffd = "\xEF\xBF\xBD";

// In CountsCharacters, 7 two-byte letters and 3 line breaks make 10 characters. The first 8 are
// kept, the last of them written as an escape, and the tail counts the other 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeForLog,
    ::testing::Values(
        EscapeCase{"Plain", "Glam Run", "Glam Run"},
        EscapeCase{"LineBreaks", "a\nb\rc", "a\\nb\\rc"},
        EscapeCase{"TabAndNul", std::string("\t\0", 2), "\\t\\x00"},
        EscapeCase{"EscColour", "\x1b[31mX", "\\x1b[31mX"},
        EscapeCase{"Delete", "\x7f", "\\x7f"},
        EscapeCase{"Backslash", "a\\nb", "a\\\\nb"},
        EscapeCase{"Utf8Kept", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x91\x97", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x91\x97"},
        EscapeCase{"C1Control", "\xC2\x85", "\\u0085"},
        EscapeCase{"LineSeparatorAndBidi", "\xE2\x80\xA8\xE2\x80\xAE", "\\u2028\\u202e"},
        EscapeCase{"HighByte", "a\xFF", "a" + kFffd},
        EscapeCase{"LoneContinuation", "\x80", kFffd},
        EscapeCase{"CutSequenceAtEnd", "x\xE6\x97", "x" + kFffd + kFffd},
        EscapeCase{"Overlong", "\xC0\xAF", kFffd + kFffd},
        EscapeCase{"Surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
        EscapeCase{"PastU10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        EscapeCase{"ExactlyAtLimit", "12345678", "12345678"},
        EscapeCase{"OneOver", "123456789", "12345678\xE2\x80\xA6 (1 more character)"},
        // The limit counts characters, not bytes or escapes.
        EscapeCase{"CountsCharacters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n\n\n",
                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\\n\xE2\x80\xA6 (2 more characters)"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EscapeForLogLimit, AHugeNumberMakesAShortLine) {
  // Without a second argument the limit is kLoggedTextChars, here 300: 60000 - 59700.
  const std::string out = engine::escapeForLog(std::string(60000, '7'));
  EXPECT_EQ(out, std::string(engine::kLoggedTextChars, '7') + "\xE2\x80\xA6 (59700 more characters)");
}

// The log file and its one predecessor stay within the limit each; the newest
// lines are in the file, the ones before in "<file>.1".
TEST(LogFile, TurnsOverAtItsLimitKeepingOnePreviousFile) {
  engine::testkit::TempFolder folder;
  const auto file = folder / "runway.log";
  const auto previous = folder / "runway.log.1";
  engine::setLogToStdout(false);
  engine::setLogFileLimit(100);
  // A file left over a limit by an earlier run is turned over as it is set.
  ASSERT_TRUE(engine::writeWholeText(file, std::string(500, 'o') + "\n"));
  ASSERT_TRUE(engine::setLogFile(file));
  // 500 letters and a line break, moved aside whole rather than cut down to the limit.
  EXPECT_EQ(std::filesystem::file_size(previous), 501u);
  for (int i = 0; i < 10; ++i) engine::log("line " + std::to_string(i) + std::string(22, '.'));  // 29 bytes a line
  engine::setLogFile({});
  engine::setLogFileLimit(engine::kLogFileLimitBytes);
  EXPECT_FALSE(std::filesystem::exists(folder / "runway.log.2"));
  const std::string now = engine::testkit::bytesOnDisk(file), before = engine::testkit::bytesOnDisk(previous);
  EXPECT_LE(now.size(), 100u);
  EXPECT_LE(before.size(), 100u);
  EXPECT_EQ(now, "line 9" + std::string(22, '.') + "\n");
  EXPECT_EQ(before.rfind("line 6", 0), 0u) << before;  // lines 6..8 before the turn, 9 after
  EXPECT_NE(before.find("line 8"), std::string::npos) << before;
}

}  // namespace
