// Serves a folder on 127.0.0.1 for trying the promotion strip by hand:
//   runway_sample_host tests/fixtures/promo/host 8808
// then start the game with --config tests/fixtures/promo/local_host.json.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "support/loopback_http.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: runway_sample_host DIR [PORT]\n";
    return 2;
  }
  const int port = argc > 2 ? std::atoi(argv[2]) : 8808;
  testhost::LoopbackHttp host(argv[1], port);
  if (!host.running()) {
    std::cerr << "runway_sample_host: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::signal(SIGINT, [](int) { gStop = 1; });
  std::signal(SIGTERM, [](int) { gStop = 1; });
  std::cout << "Serving " << argv[1] << " on " << host.url("/") << " (Ctrl-C stops)\n" << std::flush;
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
