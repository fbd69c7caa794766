#include "platform/services/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace engine {
namespace {

// libcurl and the two dozen libraries it brings (TLS, Kerberos, LDAP, SSH,
// IDN ...) cost every start milliseconds of loading and relocating, for a
// download the main menu starts seconds later: so it is loaded on first use.
// Members are named without the curl_ prefix, which the header's type-checking
// macros claim.
struct CurlLibrary {
  static constexpr const char* kName = "libcurl.so.4";
  bool loaded = false;
  std::string error;  // why it is not loaded
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
  CURLMcode (*multi_cleanup)(CURLM*) = nullptr;

  static CurlLibrary load() {
    CurlLibrary c;
    void* lib = dlopen(kName, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      c.error = std::string("the HTTP library could not be loaded (") + dlerror() + "); install libcurl4";
      return c;
    }
    bool all = true;
    auto bind = [&](const char* symbol, auto& fn) {
      void* address = dlsym(lib, symbol);
      if (!address) all = false;
      std::memcpy(&fn, &address, sizeof fn);  // object to function pointer, as POSIX allows
    };
    bind("curl_global_init", c.global_init);
    bind("curl_easy_init", c.easy_init);
    bind("curl_easy_setopt", c.easy_setopt);
    bind("curl_easy_getinfo", c.easy_getinfo);
    bind("curl_easy_strerror", c.easy_strerror);
    bind("curl_easy_cleanup", c.easy_cleanup);
    bind("curl_multi_init", c.multi_init);
    bind("curl_multi_add_handle", c.multi_add_handle);
    bind("curl_multi_remove_handle", c.multi_remove_handle);
    bind("curl_multi_perform", c.multi_perform);
    bind("curl_multi_info_read", c.multi_info_read);
    bind("curl_multi_cleanup", c.multi_cleanup);
    if (!all) {
      c.error = std::string("the HTTP library ") + kName + " lacks calls the game needs (older than 7.85?)";
      return c;  // kept open: unloading what may have run initialisers gains nothing
    }
    c.loaded = c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!c.loaded) c.error = "the HTTP library could not start";
    return c;
  }
};

// Loaded (and started) once, by the first thread that asks; never unloaded.
const CurlLibrary& curl() {
  static const CurlLibrary library = [] {
    CurlLibrary c = CurlLibrary::load();
    if (!c.loaded) log("HTTP: " + c.error + "; downloads fail until then.");
    return c;
  }();
  return library;
}

// Where the write callback puts a body, and how much it may take.
struct Sink {
  std::string* body = nullptr;
  std::size_t cap = 0;
  bool* overCap = nullptr;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  // The cap holds also when the host sends no Content-Length (or lies about it):
  // returning less than was given makes libcurl end the transfer.
  if (sink->body->size() + n > sink->cap) {
    *sink->overCap = true;
    return 0;
  }
  sink->body->append(data, n);
  return n;
}

}  // namespace

struct Http::Impl {
  struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    Sink sink;  // at a stable address: libcurl keeps a pointer to it
    char errorText[CURL_ERROR_SIZE] = {};
  };
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  void finish(Transfer& t, CURLcode code) {
    HttpRequest& r = *t.request;
    curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status_);
    if (code != CURLE_OK) {
      r.outcome_ = HttpOutcome::ConnectionError;
      if (r.overCap_ || code == CURLE_FILESIZE_EXCEEDED)
        r.error_ = "the answer is larger than " + std::to_string(r.cap_) + " bytes";
      else
        r.error_ = t.errorText[0] ? std::string(t.errorText) : std::string(curl().easy_strerror(code));
      r.body_.clear();
    } else if (r.status_ < 200 || r.status_ > 299) {
      r.outcome_ = HttpOutcome::ProtocolError;
      r.error_ = "HTTP/1.1 " + std::to_string(r.status_);
    } else {
      r.outcome_ = HttpOutcome::Success;
    }
    r.easy_ = nullptr;
  }
};

Http::Http() : impl_(std::make_unique<Impl>()) {
  if (curl().loaded) impl_->multi = curl().multi_init();
}

Http::~Http() {
  if (!impl_->multi) return;
  for (auto& t : impl_->transfers) {
    curl().multi_remove_handle(impl_->multi, t->easy);
    curl().easy_cleanup(t->easy);
  }
  curl().multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpRequest> Http::get(const std::string& url, const HttpLimits& limits) {
  auto request = std::make_shared<HttpRequest>();
  request->url_ = url;
  request->cap_ = limits.maxBodyBytes;
  auto t = std::make_unique<Impl::Transfer>();
  t->request = request;
  if (!impl_->multi) {
    request->outcome_ = HttpOutcome::ConnectionError;
    request->error_ = curl().loaded ? "the HTTP library could not start a request" : curl().error;
    return request;
  }
  t->easy = curl().easy_init();
  if (!t->easy) {
    request->outcome_ = HttpOutcome::ConnectionError;
    request->error_ = "the HTTP library could not start a request";
    return request;
  }
  CURL* e = t->easy;
  t->sink = Sink{&request->body_, limits.maxBodyBytes, &request->overCap_};
  curl().easy_setopt(e, CURLOPT_URL, url.c_str());
  curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl().easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl().easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  curl().easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl().easy_setopt(e, CURLOPT_USERAGENT, "RunwayDuel/0.1");
  curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl().easy_setopt(e, CURLOPT_WRITEDATA, &t->sink);
  curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl().multi_add_handle(impl_->multi, e) != CURLM_OK) {
    request->outcome_ = HttpOutcome::ConnectionError;
    request->error_ = "the HTTP library could not queue the request";
    curl().easy_cleanup(e);
    return request;
  }
  request->easy_ = e;
  impl_->transfers.push_back(std::move(t));
  return request;
}

void Http::poll() {
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl().multi_perform(impl_->multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl().multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* e = msg->easy_handle;
    const CURLcode code = msg->data.result;
    auto it = std::find_if(impl_->transfers.begin(), impl_->transfers.end(),
                           [e](const auto& t) { return t->easy == e; });
    if (it == impl_->transfers.end()) continue;
    impl_->finish(**it, code);
    curl().multi_remove_handle(impl_->multi, e);
    curl().easy_cleanup(e);
    impl_->transfers.erase(it);
  }
}

std::size_t Http::inFlight() const { return impl_->transfers.size(); }

Http& http() {
  // Leaked on purpose, like the other process-wide services: routines still
  // holding requests may be torn down after static destructors would have run.
  static auto* client = new Http();
  return *client;
}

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
