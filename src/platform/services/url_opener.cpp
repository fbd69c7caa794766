/*
 * Screens an address, logs the outcome and passes an accepted one to the opener held in the
 * service locator. openUrl() runs checkUrl() first: a refusal is logged with its reason and
 * reaches no opener. The openers do no checking of their own, so code that calls
 * urlOpener().open() directly skips the screening.
 */
#include "platform/services/url_opener.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/service_locator.h"

namespace engine {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}


}  // namespace

UrlCheck checkUrl(std::string_view url) {
  if (url.empty()) return UrlCheck::Empty;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Compared as unsigned, so UTF-8 bytes from 0x80 up are not mistaken for negative control
    // codes.
    if (byte < 0x20 || byte == 0x7f) return UrlCheck::ControlCharacter;
  }
  if (url.front() == '-') return UrlCheck::LeadingDash;
  for (char c : url)
    if (c == ' ') return UrlCheck::Whitespace;
  std::size_t rest = 0;
  if (startsWithNoCase(url, "https://")) rest = 8;
  else if (startsWithNoCase(url, "http://")) rest = 7;
  else return UrlCheck::NotHttp;
  if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return UrlCheck::NoHost;
  return UrlCheck::Accepted;
}

const char* describeUrlCheck(UrlCheck check) {
  switch (check) {
    case UrlCheck::Accepted: return "accepted";
    case UrlCheck::Empty: return "it is empty";
    case UrlCheck::ControlCharacter: return "it holds a control character";
    case UrlCheck::Whitespace: return "it holds a space";
    case UrlCheck::LeadingDash: return "it begins with '-'";
    case UrlCheck::NotHttp: return "it is not an http or https address";
    case UrlCheck::NoHost: return "it names no host";
  }
  return "it is not a usable address";
}

void LogOnlyUrlOpener::open(const std::string& url) {
  log("Open URL: " + escapeForLog(url));
}

void SystemUrlOpener::open(const std::string& url) {
  log("Open URL: " + escapeForLog(url));
  if (SDL_OpenURL(url.c_str()) != 0)
    log("Open URL: the system could not open it (" + std::string(SDL_GetError()) +
        "); is a browser installed?");
}

bool openUrl(std::string_view url) {
  const UrlCheck check = checkUrl(url);
  if (check != UrlCheck::Accepted) {
    log("Open URL refused: " + std::string(describeUrlCheck(check)) + ": '" + escapeForLog(url) + "'");
    return false;
  }
  // True means handed over, not opened: open() returns nothing, so a failure shows only in the
  // log.
  urlOpener().open(std::string(url));
  return true;
}

std::unique_ptr<UrlOpener> UrlOpener::makeDefault() { return std::make_unique<LogOnlyUrlOpener>(); }

UrlOpener& urlOpener() { return Locator::get<UrlOpener>(); }
void setUrlOpener(std::unique_ptr<UrlOpener> opener) { Locator::provide(std::move(opener)); }

}  // namespace engine
