#include "platform/services/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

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

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status_);
    if (code != CURLE_OK) {
      r.outcome_ = HttpOutcome::ConnectionError;
      if (r.overCap_ || code == CURLE_FILESIZE_EXCEEDED)
        r.error_ = "the answer is larger than " + std::to_string(r.cap_) + " bytes";
      else
        r.error_ = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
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
  initCurlOnce();
  impl_->multi = curl_multi_init();
}

Http::~Http() {
  for (auto& t : impl_->transfers) {
    curl_multi_remove_handle(impl_->multi, t->easy);
    curl_easy_cleanup(t->easy);
  }
  curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpRequest> Http::get(const std::string& url, const HttpLimits& limits) {
  auto request = std::make_shared<HttpRequest>();
  request->url_ = url;
  request->cap_ = limits.maxBodyBytes;
  auto t = std::make_unique<Impl::Transfer>();
  t->request = request;
  t->easy = curl_easy_init();
  if (!t->easy || !impl_->multi) {
    request->outcome_ = HttpOutcome::ConnectionError;
    request->error_ = "the HTTP library could not start a request";
    if (t->easy) curl_easy_cleanup(t->easy);
    return request;
  }
  CURL* e = t->easy;
  t->sink = Sink{&request->body_, limits.maxBodyBytes, &request->overCap_};
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "RunwayDuel/0.1");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->sink);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
    request->outcome_ = HttpOutcome::ConnectionError;
    request->error_ = "the HTTP library could not queue the request";
    curl_easy_cleanup(e);
    return request;
  }
  request->easy_ = e;
  impl_->transfers.push_back(std::move(t));
  return request;
}

void Http::poll() {
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* e = msg->easy_handle;
    const CURLcode code = msg->data.result;
    auto it = std::find_if(impl_->transfers.begin(), impl_->transfers.end(),
                           [e](const auto& t) { return t->easy == e; });
    if (it == impl_->transfers.end()) continue;
    impl_->finish(**it, code);
    curl_multi_remove_handle(impl_->multi, e);
    curl_easy_cleanup(e);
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
