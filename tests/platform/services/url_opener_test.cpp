// Only whole http and https addresses reach the operating system.

#include "platform/services/url_opener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "recording_url_opener.h"

namespace {

// The opener and the recent log lines are reached through free functions and outlast a single
// test, so each test starts with an empty log record and puts the default opener back at its end.
class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::clearRecentLogLines();
  }
  // The recorder of the table test writes into a vector local to the loop body, so it must not
  // stay installed after the test.
  void TearDown() override { engine::setUrlOpener(nullptr); }
};

TEST_F(UrlOpenerTest, AcceptsHttpAndHttpsAndRefusesEverythingElseWithOneLine) {
  struct Case {
    std::string url;
    engine::UrlCheck expected;
  };
  using engine::UrlCheck;
  // Mixed cases fix which reason wins: a dash before https gives LeadingDash, a line break
  // followed by spaces gives ControlCharacter, and a leading space gives Whitespace rather than
  // NotHttp. The NUL case passes its length, 19 + 1 + 1 = 21, because a plain literal would end at
  // the NUL.
  const std::vector<Case> cases = {
      {"https://play.google.com/store/apps/details?id=com.example.app", UrlCheck::Accepted},
      {"http://example.com", UrlCheck::Accepted},
      {"HTTPS://Example.com/Privacy", UrlCheck::Accepted},
      {"https://example.com/a%20b?x=1#top", UrlCheck::Accepted},
      {"", UrlCheck::Empty},
      {"-https://example.com", UrlCheck::LeadingDash},
      {"--help", UrlCheck::LeadingDash},
      {"https://example.com\n; rm -rf ~", UrlCheck::ControlCharacter},
      {"https://example.com\t", UrlCheck::ControlCharacter},
      {std::string("https://example.com\0x", 21), UrlCheck::ControlCharacter},
      {"https://example.com\x7f", UrlCheck::ControlCharacter},
      {"https://example.com/a b", UrlCheck::Whitespace},
      {"file:///etc/passwd", UrlCheck::NotHttp},
      {"javascript:alert(1)", UrlCheck::NotHttp},
      {"market://details?id=com.example.app", UrlCheck::NotHttp},
      {"ftp://example.com", UrlCheck::NotHttp},
      {"example.com", UrlCheck::NotHttp},
      {" https://example.com", UrlCheck::Whitespace},
      {"https:example.com", UrlCheck::NotHttp},
      {"https://", UrlCheck::NoHost},
      {"http:///etc/passwd", UrlCheck::NoHost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A new vector and recorder for each case keep one address from counting for the next.
    std::vector<std::string> opened;
    engine::setUrlOpener(std::make_unique<engine::testkit::RecordingUrlOpener>(opened));
    engine::clearRecentLogLines();

    EXPECT_EQ(engine::checkUrl(c.url), c.expected);
    const bool accepted = engine::openUrl(c.url);
    EXPECT_EQ(accepted, c.expected == UrlCheck::Accepted);
    const auto lines = engine::recentLogLines();
    if (accepted) {
      EXPECT_EQ(opened, std::vector<std::string>{c.url});  // unchanged, whole
      EXPECT_TRUE(lines.empty());
    } else {
      EXPECT_TRUE(opened.empty());
      // Stops here on a wrong count, since lines[0] below would read past an empty vector.
      ASSERT_EQ(lines.size(), 1u);
      // rfind from position 0 can match only at the very start, so a result of 0 means the line
      // begins with this text.
      EXPECT_EQ(lines[0].rfind("Open URL refused: " + std::string(engine::describeUrlCheck(c.expected)), 0), 0u)
          << lines[0];
      // One printable line: a line break in the address is shown escaped.
      EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    }
  }
}

TEST_F(UrlOpenerTest, TheDefaultOpenerOnlyLogs) {
  engine::setUrlOpener(nullptr);
  EXPECT_TRUE(engine::openUrl("https://example.com/privacy"));
  EXPECT_EQ(engine::recentLogLines(), std::vector<std::string>{"Open URL: https://example.com/privacy"});
}

}  // namespace
