// The report path of an ad network: a report made on the network's thread,
// moved through the main-loop queue, run by the ads manager's handler.

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

#include "game/ads/my_ads_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio.h"
#include "platform/sim/simulated_ads.h"

namespace {

// Times batches of interstitial loaded reports on their way from the simulated network's thread to
// the manager's handler. Set-up installs the network, adds the manager to the scene and runs
// frames until both are ready. Each iteration then fires one batch on the network's thread, waits
// for it to end and drains the queue on this thread, so the time covers both halves.
void BM_AdReportToHandler(benchmark::State& state) {
  engine::setLogToStdout(false);
  engine::initAudio(engine::AudioBackend::Null, RUNWAY_TEST_CONTENT);
  registerAdsComponents();
  {
    engine::Engine engine;
    auto net = std::make_unique<engine::SimulatedMediationNetwork>(engine::Pacing::RealTime, 1, engine.mainLoop());
    engine::SimulatedMediationNetwork* mediation = net.get();
    engine::setMediationAds(std::move(net));
    auto& ads = engine.sceneRoot().createChild("Ads")->addComponent<MyAdsManager>();
    ads.MediationSdkKey = engine::SecretText(std::string(86, 'b'));
    ads.mediationSimulation.initSeconds = 0;
    // The network paces itself in real time, so each pass sleeps as well as running a frame.
    for (int i = 0; i < 1000 && !(mediation->initialized() && ads.interstitialRetryAttempt == 0 &&
                                   mediation->events(engine::MediationFormat::Interstitial).loaded.connected());
         ++i) {
      engine.frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::int64_t batch = state.range(0);
    const engine::MediationAdInfo info{MyAdsManager::kInterstitialPlaceholder, "bench", 0};
    for (auto _ : state) {
      // The job borrows this iteration's locals by reference, so the wait on done must end before
      // they go out of scope.
      std::atomic<bool> done{false};
      mediation->core().thread().run([&] {
        auto& loaded = mediation->events(engine::MediationFormat::Interstitial).loaded;
        for (std::int64_t i = 0; i < batch; ++i) loaded(info.adUnitId, info);
        done = true;
      });
      while (!done) std::this_thread::yield();
      engine.mainLoop().drain(engine.clock());  // each report runs its handler here
    }
    state.SetItemsProcessed(state.iterations() * batch);
    // Unset while the engine, whose main loop the network was given, still exists.
    engine::setMediationAds(nullptr);
  }
}
BENCHMARK(BM_AdReportToHandler)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
