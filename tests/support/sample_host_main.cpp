// Serves a folder on 127.0.0.1 for trying the promotion strip by hand:
//   runway_sample_host tests/fixtures/promo/host 8808
// then start the game with --config tests/fixtures/promo/local_host.json.
#include <charconv>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_http.h"

namespace {
// The signal handlers may only touch something this simple; main polls it.
volatile std::sig_atomic_t gStop = 0;
}

constexpr const char* kUsage =
    "usage: runway_sample_host DIR [PORT]\n"
    "Serves the files under DIR on 127.0.0.1:PORT (default 8808; 0 takes any free port, the\n"
    "line printed at the start says which) until Ctrl-C.\n";

// Returns 2 for a bad command line, while main returns 1 when the port cannot be opened.
int refuse(const std::string& why) {
  std::cerr << "runway_sample_host: " << why << "\n" << kUsage;
  return 2;
}

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (args.empty() || args.size() > 2) return refuse(args.empty() ? "which folder?" : "too many arguments");
  if (args[0].starts_with("-")) return refuse("unknown option '" + args[0] + "'");
  std::error_code ec;
  if (!std::filesystem::is_directory(args[0], ec)) return refuse("'" + args[0] + "' is not a folder");
  int port = 8808;
  if (args.size() > 1) {
    const std::string& text = args[1];
    // from_chars stops at the first character that is no digit, so "80x" yields 80 with end at the
    // "x"; comparing end with the text's end rejects it.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535)
      return refuse("PORT is a number from 0 to 65535, not '" + text + "'");
  }
  testhost::LoopbackHttp host(args[0], port);
  // The constructor reports a failed bind only through running(), so it is checked before the
  // address is printed.
  if (!host.running()) {
    std::cerr << "runway_sample_host: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  // The handler just sets the flag. The loop below sees it within about 100 ms, and returning from
  // main destroys host, which joins its threads.
  std::signal(SIGINT, [](int) { gStop = 1; });
  std::signal(SIGTERM, [](int) { gStop = 1; });
  // url() holds the port really bound, which matters when 0 was asked for.
  std::cout << "Serving " << args[0] << " on " << host.url("/") << " (Ctrl-C stops)\n" << std::flush;
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
