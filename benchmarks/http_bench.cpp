// What the promotion's downloads cost a frame: transfers run on the HTTP
// thread, so a frame with transfers in flight should cost what one without does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/http.h"
#include "support/loopback_http.h"

namespace {

struct Sink : engine::Component {
  int results = 0;
};

void BM_FrameWhileDownloading(benchmark::State& state) {
  engine::setLogToStdout(false);
  testhost::LoopbackHttp host;
  testhost::Reply drip = testhost::Reply::of(testhost::Reply::Kind::Drip);
  drip.dripMs = 20;
  host.set("/slow", drip);
  engine::Engine engine;
  auto* sink = &engine.addToScene(std::make_unique<engine::Object>("sink"))->addComponent<Sink>();
  engine::Http http(engine.mainLoop(), engine::Pacing::RealTime);
  engine::HttpLimits limits;
  limits.lowSpeedBytesPerSecond = 0;
  limits.totalTimeoutMs = 600000;
  for (int i = 0; i < state.range(0); ++i)
    http.get(engine::Ref<Sink>(sink), host.url("/slow"), limits, [](Sink& s, const engine::HttpRequest&) { ++s.results; });
  for (auto _ : state) engine.frame(1.0 / 60.0);
  state.counters["in_flight"] = static_cast<double>(http.inFlight());
}
BENCHMARK(BM_FrameWhileDownloading)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The frame in which three icons start over https: reading the system's
// certificates and the handshake happen on the HTTP threads, not in it. The
// loopback host speaks no TLS, so each handshake fails, after the set-up.
void BM_FrameStartingThreeHttpsRequests(benchmark::State& state) {
  engine::setLogToStdout(false);
  testhost::LoopbackHttp host;
  engine::Engine engine;
  auto* sink = &engine.addToScene(std::make_unique<engine::Object>("sink"))->addComponent<Sink>();
  engine::Http http(engine.mainLoop(), engine::Pacing::RealTime);
  const std::string url = "https://127.0.0.1:" + std::to_string(host.port()) + "/icon.png";
  // The host waits for a request line a TLS client never sends: a short limit
  // ends each handshake soon after its set-up, the part measured here.
  engine::HttpLimits limits;
  limits.totalTimeoutMs = 200;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i)
      http.get(engine::Ref<Sink>(sink), url, limits, [](Sink& s, const engine::HttpRequest&) { ++s.results; });
    engine.frame(1.0 / 60.0);
    state.PauseTiming();
    while (http.inFlight() > 0) engine.frame(1.0 / 60.0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameStartingThreeHttpsRequests)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
