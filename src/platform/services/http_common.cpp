#include "platform/services/http.h"

#include <string>

#include "platform/core/service_locator.h"

// What every build's HTTP client shares; the client itself is the desktop's
// libcurl one (http.cpp) or the browser's fetch (web/http_fetch.cpp).
namespace engine {

Http& http() { return Locator::get<Http>(); }
void setHttp(std::unique_ptr<Http> client) { Locator::provide(std::move(client)); }

std::string percentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace engine
