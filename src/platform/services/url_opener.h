#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Why an address is not opened. Only whole http and https addresses leave the
// game: whatever opens them (SDL, and behind it a desktop helper such as
// xdg-open) takes the text as a command-line argument, where a leading "-"
// would read as an option and a line break could smuggle in more.
enum class UrlCheck { Accepted, Empty, ControlCharacter, Whitespace, LeadingDash, NotHttp, NoHost };

UrlCheck checkUrl(std::string_view url);
// A few words for the log: "it is empty", "its scheme is not http or https", ...
const char* describeUrlCheck(UrlCheck check);

// Hands an already checked address to the operating system.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  static std::unique_ptr<UrlOpener> makeDefault();  // the locator's fallback: log only
  virtual void open(const std::string& url) = 0;
};

// Headless runs and tests: writes "Open URL: <address>" to the log and starts
// nothing. The default, so nothing opens a browser unless the app asks for it.
class LogOnlyUrlOpener : public UrlOpener {
 public:
  void open(const std::string& url) override;
};

// A window on a desktop or phone: logs the same line, then SDL_OpenURL, which
// starts the browser or store app directly (no shell) with the address as one
// argument. A failure is logged; the game stays where it is either way.
class SystemUrlOpener : public UrlOpener {
 public:
  void open(const std::string& url) override;
};

// The one way the game opens an address: checks it, logs a refused one as
// "Open URL refused: <reason>: <address, control characters escaped>" and
// returns false; otherwise hands it to urlOpener() and returns true.
bool openUrl(std::string_view url);

// The opener in the service locator, a LogOnlyUrlOpener unless one was set.
UrlOpener& urlOpener();
// Swaps the opener (the app installs a SystemUrlOpener for a window; tests a
// recorder); null puts the log-only default back.
void setUrlOpener(std::unique_ptr<UrlOpener> opener);

}  // namespace engine
