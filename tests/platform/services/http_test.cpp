/*
 * Runs an HTTP client against a small server on the local machine and checks that requests end,
 * within their limits, with an outcome and a reason. A test sets replies by path on the host, asks
 * through the client, and then has to run engine frames, since results come through the main loop
 * and not from the thread that does the transfer. The callback copies each result into a scene
 * component, where the test reads it. Waiting loops have a deadline on the real clock, so a
 * request that never ends fails the test instead of hanging it.
 */
#include "platform/services/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/worker_thread.h"

#include "support/loopback_http.h"

namespace {

using testhost::LoopbackHttp;
using testhost::Reply;
using Kind = testhost::Reply::Kind;

// Small enough that a bad host is given up on quickly. The speed rule, under 100 bytes a second
// for 1 second, strikes before the overall limit of 2500 ms, so a stalled transfer is reported as
// too slow rather than timed out.
engine::HttpLimits tightLimits() {
  engine::HttpLimits l;
  l.maxBodyBytes = 4096;
  l.connectTimeoutMs = 500;
  l.totalTimeoutMs = 2500;
  l.lowSpeedBytesPerSecond = 100;
  l.lowSpeedSeconds = 1;
  return l;
}

// What a requester was handed on the main loop.
struct Requester : engine::Component {
  struct Got {
    engine::HttpOutcome outcome;
    std::string body;
    std::string error;
    std::uint64_t frame;
  };
  std::vector<Got> got;
};

// An engine with one requester and a client that reports to its main loop.
struct Client {
  // Members are built in the order they are declared, not the order listed here, so engine exists
  // before http asks for its main loop.
  explicit Client(engine::Pacing pacing = engine::Pacing::RealTime) : http(engine.mainLoop(), pacing) {
    engine::setLogToStdout(false);
    requester = &engine.addToScene(std::make_unique<engine::Object>("r"))->addComponent<Requester>();
  }
  void get(const std::string& url, const engine::HttpLimits& limits = tightLimits()) {
    // The callback receives the requester as an argument and captures nothing, so it holds no
    // pointer that could dangle once the requester is destroyed.
    http.get(engine::Ref<Requester>(requester), url, limits, [](Requester& r, const engine::HttpRequest& q) {
      r.got.push_back({q.outcome(), q.body(), q.error(), engine::Engine::current().clock().frame});
    });
  }
  // Frames until `n` results have arrived; a request that never ends is the
  // fault these tests look for, so give up after a while.
  bool finish(std::size_t n = 1) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (requester->got.size() < n && std::chrono::steady_clock::now() < giveUp) {
      engine.frame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return requester->got.size() >= n;
  }
  // Throws std::out_of_range while nothing has arrived, so call it only after finish() has
  // returned true.
  const Requester::Got& result() const { return requester->got.at(0); }

  engine::Engine engine;
  engine::Http http;  // after the engine: it stops before the queue it reports to goes
  // Not owned: it belongs to the object in the scene and dangles once that object is destroyed.
  Requester* requester = nullptr;
};

// Waits on the host's side (never on the game's): true once `path` was asked for.
bool hostSaw(const LoopbackHttp& host, const std::string& path) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (host.hits(path) == 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return host.hits(path) > 0;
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
  // The cases are built before this host exists, so "PORT" marks a redirect whose full address can
  // only be filled in here.
  if (reply.kind == Kind::Redirect && reply.location == "PORT") reply.location = host.url("/ok");
  host.set("/case", reply);

  Client client;
  client.get(host.url("/case"));
  ASSERT_TRUE(client.finish()) << c.name << " did not end";
  const auto& r = client.result();
  EXPECT_EQ(r.outcome, c.outcome) << c.name << ": " << r.error;
  EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << c.name << ": " << r.error;
  // A transfer cut off part way hands over none of what it had read: with 5000 bytes against a cap
  // of 4096, the body is empty, not 4096 long.
  if (c.outcome == engine::HttpOutcome::ConnectionError) {
    EXPECT_TRUE(r.body.empty()) << c.name;
  }
  EXPECT_EQ(client.http.inFlight(), 0u);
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

// The last argument turns a case's name into part of the test's name, so names must be unique and
// made only of letters, digits and underscores.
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
    // Lends its port number and goes at the end of the block, which leaves a port where nothing
    // should be listening.
    LoopbackHttp gone;
    port = gone.port();
  }
  Client client;
  client.get("http://127.0.0.1:" + std::to_string(port) + "/x");
  ASSERT_TRUE(client.finish());
  EXPECT_EQ(client.result().outcome, engine::HttpOutcome::ConnectionError);
  EXPECT_FALSE(client.result().error.empty());
}

TEST(Http, TheWholeRequestTimeOutEndsAHostThatNeverAnswers) {
  LoopbackHttp host;
  host.set("/silent", Reply::of(Kind::Silent));
  engine::HttpLimits limits = tightLimits();
  limits.lowSpeedBytesPerSecond = 0;  // only the overall limit is left to end it
  limits.totalTimeoutMs = 800;
  Client client;
  client.get(host.url("/silent"), limits);
  ASSERT_TRUE(client.finish());
  EXPECT_EQ(client.result().outcome, engine::HttpOutcome::ConnectionError);
  EXPECT_NE(client.result().error.find("timed out"), std::string::npos) << client.result().error;
}

TEST(Http, OnlyHttpAndHttpsAreSpokenAtAll) {
  Client client;
  const std::vector<std::string> urls = {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "not a url"};
  for (const std::string& url : urls) client.get(url);
  // Refused requests report through the main loop too. The same outcome is expected of all four,
  // so their order of arrival does not matter.
  ASSERT_TRUE(client.finish(urls.size()));
  for (std::size_t i = 0; i < urls.size(); ++i)
    EXPECT_EQ(client.requester->got[i].outcome, engine::HttpOutcome::ConnectionError) << urls[i];
}

// The transfer is the HTTP thread's business: it reaches the host while no
// frame runs, a host that keeps silent holds up no frame, and the answer
// comes only through the main loop.
TEST(Http, TransfersRunOffTheMainThreadAndReportThroughTheMainLoop) {
  LoopbackHttp host;
  host.set("/silent", Reply::of(Kind::Silent));
  host.set("/ok", Reply::ok("hello"));
  Client client;
  // Asked for first, so /ok would be held up behind it if transfers ran one at a time.
  client.get(host.url("/silent"));
  client.get(host.url("/ok"));
  ASSERT_TRUE(hostSaw(host, "/silent")) << "nothing was sent while no frame ran";
  ASSERT_TRUE(hostSaw(host, "/ok"));
  EXPECT_TRUE(client.requester->got.empty()) << "a result arrived outside the main loop";
  for (int i = 0; i < 3; ++i) client.engine.frame(1.0 / 60.0);  // the silent host is still holding its request
  ASSERT_TRUE(client.finish(1));
  EXPECT_EQ(client.result().body, "hello");
  EXPECT_EQ(client.http.inFlight(), 1u);
}

TEST(Http, ARequesterGoneBeforeTheAnswerIsNotCalled) {
  LoopbackHttp host;
  host.set("/ok", Reply::ok("hello"));
  Client client;
  client.get(host.url("/ok"));
  client.engine.destroy(client.requester->object());
  client.engine.frame(1.0 / 60.0);  // the object goes at the end of this frame
  ASSERT_TRUE(hostSaw(host, "/ok"));
  // finish() cannot be used here: it reads the requester, which is gone by now. The count of
  // requests in flight shows the end instead.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (client.http.inFlight() > 0 && std::chrono::steady_clock::now() < giveUp) client.engine.frame(1.0 / 60.0);
  EXPECT_EQ(client.http.inFlight(), 0u) << "the answer was handed over, to nobody";
}

// Headless runs replay frame for frame: in lock-step a request runs at the
// next advance of the workers, and its answer is there at the next frame.
TEST(Http, InLockstepTheAnswerArrivesInTheFrameAfterTheRequest) {
  LoopbackHttp host;
  Reply slow = Reply::ok("late");
  slow.delayMs = 100;  // longer than several frames
  host.set("/slow", slow);
  Client client(engine::Pacing::Lockstep);
  for (int run = 0; run < 2; ++run) {
    client.get(host.url("/slow"));
    const std::uint64_t asked = client.engine.clock().frame;
    // The transfer takes place inside this call, however long the host needs: 100 ms of real time
    // is six frames of 1/60 s, yet an answer asked for in frame N is delivered in frame N + 1.
    engine::advanceLockstepWorkers(1.0 / 60.0);
    client.engine.frame(1.0 / 60.0);
    ASSERT_EQ(client.requester->got.size(), static_cast<std::size_t>(run + 1));
    EXPECT_EQ(client.requester->got.back().frame, asked + 1);
  }
}

TEST(Http, WithoutAClientEveryRequestFailsThroughTheMainLoop) {
  // This local hides the namespace of the same name except before ::, so engine::setHttp below
  // still means the namespace.
  engine::Engine engine;
  auto* r = &engine.addToScene(std::make_unique<engine::Object>("r"))->addComponent<Requester>();
  engine::setHttp(nullptr);
  engine::http().get(engine::Ref<Requester>(r), "http://127.0.0.1:9/x", {},
                     [](Requester& q, const engine::HttpRequest& req) { q.got.push_back({req.outcome(), "", req.error(), 0}); });
  // Even a request that cannot be sent must not call back from within get(); the failure waits for
  // the next frame.
  EXPECT_TRUE(r->got.empty());
  engine.frame(1.0 / 60.0);
  ASSERT_EQ(r->got.size(), 1u);
  EXPECT_EQ(r->got[0].outcome, engine::HttpOutcome::ConnectionError);
}

TEST(PercentEncode, KeepsANameInOnePathSegment) {
  EXPECT_EQ(engine::percentEncode("Glam-Run_2.0~"), "Glam-Run_2.0~");
  EXPECT_EQ(engine::percentEncode("../../x?y#z"), "..%2F..%2Fx%3Fy%23z");
  EXPECT_EQ(engine::percentEncode("Pretty Look"), "Pretty%20Look");
  EXPECT_EQ(engine::percentEncode("\xC3\xA9"), "%C3%A9");
  // The percent sign is encoded as well, so encoding twice changes the name again: "a/" gives
  // "a%2F", then "a%252F".
  EXPECT_EQ(engine::percentEncode("a%2F"), "a%252F");
}

}  // namespace
