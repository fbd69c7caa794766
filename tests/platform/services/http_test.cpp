#include "platform/services/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/loopback_http.h"

namespace {

using testhost::LoopbackHttp;
using testhost::Reply;
using Kind = testhost::Reply::Kind;

engine::HttpLimits tightLimits() {
  engine::HttpLimits l;
  l.maxBodyBytes = 4096;
  l.connectTimeoutMs = 500;
  l.totalTimeoutMs = 2500;
  l.lowSpeedBytesPerSecond = 100;
  l.lowSpeedSeconds = 1;
  return l;
}

// Polls as the frame loop would until the request is done; a request that
// never ends is the fault these tests look for, so give up after a while.
void finish(engine::Http& http, const engine::HttpRequest& r) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!r.done() && std::chrono::steady_clock::now() < giveUp) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

struct HostileCase {
  const char* name;
  Reply reply;
  engine::HttpOutcome outcome;
  const char* errorHas;
};

// Readable in test listings instead of raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HttpAgainstHosts : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HttpAgainstHosts, EveryRequestEndsWithinItsLimitsAndSaysWhy) {
  LoopbackHttp host;
  ASSERT_TRUE(host.running());
  host.set("/ok", Reply::ok("fine"));
  host.set("/loop", Reply::redirect("/loop"));
  const HostileCase& c = GetParam();
  Reply reply = c.reply;
  if (reply.kind == Kind::Redirect && reply.location == "PORT") reply.location = host.url("/ok");
  host.set("/case", reply);

  engine::Http http;
  auto request = http.get(host.url("/case"), tightLimits());
  finish(http, *request);
  ASSERT_TRUE(request->done()) << c.name << " did not end";
  EXPECT_EQ(request->outcome(), c.outcome) << c.name << ": " << request->error();
  EXPECT_NE(request->error().find(c.errorHas), std::string::npos) << c.name << ": " << request->error();
  if (c.outcome == engine::HttpOutcome::ConnectionError) {
    EXPECT_TRUE(request->body().empty()) << c.name;
  }
  EXPECT_EQ(http.inFlight(), 0u);
}

Reply bigWithLength() { return Reply::ok(std::string(5000, 'y')); }
Reply status(int s) {
  Reply r = Reply::ok("no");
  r.status = s;
  return r;
}
Reply drip() {
  Reply r = Reply::of(Kind::Drip);
  r.dripMs = 400;
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpAgainstHosts,
    ::testing::Values(
        HostileCase{"Plain", Reply::ok("hello"), engine::HttpOutcome::Success, ""},
        HostileCase{"RedirectWithinLimit", Reply::redirect("PORT"), engine::HttpOutcome::Success, ""},
        HostileCase{"NotFound", status(404), engine::HttpOutcome::ProtocolError, "404"},
        HostileCase{"ServerError", status(500), engine::HttpOutcome::ProtocolError, "500"},
        HostileCase{"RedirectToFile", Reply::redirect("file:///etc/passwd"), engine::HttpOutcome::ConnectionError, "file"},
        HostileCase{"RedirectToFtp", Reply::redirect("ftp://127.0.0.1/x"), engine::HttpOutcome::ConnectionError, "ftp"},
        HostileCase{"RedirectLoop", Reply::redirect("/loop"), engine::HttpOutcome::ConnectionError, "redirect"},
        HostileCase{"BodyOverCapWithoutLength", Reply::of(Kind::Endless), engine::HttpOutcome::ConnectionError,
                    "larger than 4096"},
        HostileCase{"BodyOverCapWithLength", bigWithLength(), engine::HttpOutcome::ConnectionError, "larger than 4096"},
        HostileCase{"SlowDrip", drip(), engine::HttpOutcome::ConnectionError, "too slow"},
        HostileCase{"NeverAnswers", Reply::of(Kind::Silent), engine::HttpOutcome::ConnectionError, "too slow"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Http, AClosedPortIsAConnectionError) {
  int port = 0;
  {
    LoopbackHttp gone;
    port = gone.port();
  }
  engine::Http http;
  auto request = http.get("http://127.0.0.1:" + std::to_string(port) + "/x", tightLimits());
  finish(http, *request);
  EXPECT_EQ(request->outcome(), engine::HttpOutcome::ConnectionError);
  EXPECT_FALSE(request->error().empty());
}

TEST(Http, TheWholeRequestTimeOutEndsAHostThatNeverAnswers) {
  LoopbackHttp host;
  host.set("/silent", Reply::of(Kind::Silent));
  engine::HttpLimits limits = tightLimits();
  limits.lowSpeedBytesPerSecond = 0;  // only the overall limit is left to end it
  limits.totalTimeoutMs = 800;
  engine::Http http;
  auto request = http.get(host.url("/silent"), limits);
  finish(http, *request);
  EXPECT_EQ(request->outcome(), engine::HttpOutcome::ConnectionError);
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST(Http, OnlyHttpAndHttpsAreSpokenAtAll) {
  engine::Http http;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "not a url"}) {
    auto request = http.get(url, tightLimits());
    finish(http, *request);
    EXPECT_EQ(request->outcome(), engine::HttpOutcome::ConnectionError) << url;
  }
}

TEST(PercentEncode, KeepsANameInOnePathSegment) {
  EXPECT_EQ(engine::percentEncode("Glam-Run_2.0~"), "Glam-Run_2.0~");
  EXPECT_EQ(engine::percentEncode("../../x?y#z"), "..%2F..%2Fx%3Fy%23z");
  EXPECT_EQ(engine::percentEncode("Pretty Look"), "Pretty%20Look");
  EXPECT_EQ(engine::percentEncode("\xC3\xA9"), "%C3%A9");
  EXPECT_EQ(engine::percentEncode("a%2F"), "a%252F");
}

}  // namespace
