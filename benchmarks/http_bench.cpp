// What the promotion's downloads cost a frame: one poll of the HTTP client
// with transfers in flight, as each waiting routine makes once per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/services/http.h"
#include "support/loopback_http.h"

namespace {

void BM_HttpPollWhileDownloading(benchmark::State& state) {
  testhost::LoopbackHttp host;
  testhost::Reply drip = testhost::Reply::of(testhost::Reply::Kind::Drip);
  drip.dripMs = 20;
  host.set("/slow", drip);
  engine::Http http;
  engine::HttpLimits limits;
  limits.lowSpeedBytesPerSecond = 0;
  limits.totalTimeoutMs = 600000;
  std::vector<std::shared_ptr<engine::HttpRequest>> inFlight;
  for (int i = 0; i < state.range(0); ++i) inFlight.push_back(http.get(host.url("/slow"), limits));
  for (auto _ : state) http.poll();
  state.counters["in_flight"] = static_cast<double>(http.inFlight());
}
BENCHMARK(BM_HttpPollWhileDownloading)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
