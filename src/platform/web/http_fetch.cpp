// The browser build's HTTP client: the browser's own fetch, through
// emscripten_fetch. Callbacks arrive on the main thread between frames; poll()
// hands finished requests to whoever awaits them.
//
// What the browser does not let us set: the redirect limit (it follows up to
// 20, http and https only), the connect time-out and the low-speed limit. The
// total time-out is the request's; the size cap is checked as progress comes
// in (a Content-Length over it, or more bytes than it, ends the transfer) and
// again on the whole body. A host on another origin must send
// Access-Control-Allow-Origin, or the browser hides its answer (status 0).
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/services/http.h"

namespace engine {

struct Http::Impl {
  struct Transfer {
    std::shared_ptr<HttpRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false;
  };
  std::vector<std::unique_ptr<Transfer>> transfers;

  static void finish(Transfer& t, HttpOutcome outcome, std::string error) {
    HttpRequest& r = *t.request;
    if (r.outcome_ == HttpOutcome::Pending) {
      r.outcome_ = outcome;
      r.error_ = std::move(error);
      if (outcome != HttpOutcome::Success) r.body_.clear();
    }
    r.easy_ = nullptr;
    t.finished = true;
    if (t.fetch) {
      // Closing a fetch in flight aborts it and calls onerror at once: let that call find nothing.
      t.fetch->userData = nullptr;
      emscripten_fetch_close(t.fetch);
      t.fetch = nullptr;
    }
  }

  // The transfer a callback is for; a fetch may finish inside emscripten_fetch
  // itself (a cached answer), before get() has kept its pointer.
  static Transfer* of(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (t) t->fetch = fetch;
    return t;
  }

  static void onSuccess(emscripten_fetch_t* fetch) {
    Transfer* t = of(fetch);
    if (!t) return;
    HttpRequest& r = *t->request;
    r.status_ = fetch->status;
    if (fetch->numBytes > r.cap_) {
      finish(*t, HttpOutcome::ConnectionError, "the answer is larger than " + std::to_string(r.cap_) + " bytes");
      return;
    }
    r.body_.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    finish(*t, HttpOutcome::Success, "");
  }

  static void onError(emscripten_fetch_t* fetch) {
    Transfer* t = of(fetch);
    if (!t) return;
    t->request->status_ = fetch->status;
    if (fetch->status == 0) {
      finish(*t, HttpOutcome::ConnectionError,
             "no answer the page may read (the host is down, timed out, or sends no CORS headers)");
    } else {
      finish(*t, HttpOutcome::ProtocolError, "HTTP/1.1 " + std::to_string(fetch->status));
    }
  }

  static void onProgress(emscripten_fetch_t* fetch) {
    Transfer* t = of(fetch);
    if (!t) return;
    const std::uint64_t cap = t->request->cap_;
    if (fetch->totalBytes > cap || fetch->dataOffset + fetch->numBytes > cap) t->request->overCap_ = true;
  }
};

Http::Http() : impl_(std::make_unique<Impl>()) {}

Http::~Http() {
  for (auto& t : impl_->transfers) {
    if (!t->finished) Impl::finish(*t, HttpOutcome::ConnectionError, "the HTTP client was shut down");
  }
}

std::shared_ptr<HttpRequest> Http::get(const std::string& url, const HttpLimits& limits) {
  auto request = std::make_shared<HttpRequest>();
  request->url_ = url;
  request->cap_ = limits.maxBodyBytes;
  // The browser would also fetch data:, blob: or same-page addresses; only http and https are spoken.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    request->outcome_ = HttpOutcome::ConnectionError;
    request->error_ = "only http and https addresses are fetched";
    return request;
  }
  auto t = std::make_unique<Impl::Transfer>();
  t->request = request;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, limits.totalTimeoutMs));
  attr.onsuccess = Impl::onSuccess;
  attr.onerror = Impl::onError;
  attr.onprogress = Impl::onProgress;
  attr.userData = t.get();
  t->fetch = emscripten_fetch(&attr, url.c_str());
  if (!t->fetch) {
    request->outcome_ = HttpOutcome::ConnectionError;
    request->error_ = "the browser could not start a request";
    return request;
  }
  if (t->finished) t->fetch = nullptr;  // already closed by its callback
  else request->easy_ = t->fetch;
  impl_->transfers.push_back(std::move(t));
  return request;
}

void Http::poll() {
  for (auto& t : impl_->transfers) {
    if (!t->finished && t->request->overCap_) {
      Impl::finish(*t, HttpOutcome::ConnectionError,
                   "the answer is larger than " + std::to_string(t->request->cap_) + " bytes");
    }
  }
  std::erase_if(impl_->transfers, [](const auto& t) { return t->finished; });
}

std::size_t Http::inFlight() const {
  return static_cast<std::size_t>(
      std::count_if(impl_->transfers.begin(), impl_->transfers.end(), [](const auto& t) { return !t->finished; }));
}

}  // namespace engine
