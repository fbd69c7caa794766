// The browser build's HTTP client: the browser's own fetch, through
// emscripten_fetch. The page has no threads: the browser runs the transfer
// and calls back on the main thread between frames, and the finished request
// reaches its requester through the main-loop queue, as on the desktop.
//
// What the browser does not let us set: the redirect limit (it follows up to
// 20, http and https only), the connect time-out and the low-speed limit. The
// total time-out is the request's; the size cap is watched as progress comes
// in (a Content-Length over it, or more bytes than it) and checked again on
// the whole body. A host on another origin must send
// Access-Control-Allow-Origin, or the browser hides its answer (status 0).
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/services/http.h"

namespace engine {

// One transfer in flight; it frees itself once its result is handed over.
struct Http::Worker {
  HttpRequest request;
  Deliver deliver;
  MainLoopQueue* queue = nullptr;
  std::shared_ptr<std::size_t> inFlight;

  void finish(HttpOutcome outcome, std::string error) {
    request.outcome_ = outcome;
    request.error_ = std::move(error);
    if (outcome != HttpOutcome::Success) request.body_.clear();
    queue->post([count = std::move(inFlight), request = std::move(request), deliver = std::move(deliver)] {
      --*count;
      deliver(request);
    });
    delete this;
  }

  std::string overCapText() const { return "the answer is larger than " + std::to_string(request.cap_) + " bytes"; }

  // Takes the transfer off the fetch before closing it: closing calls onerror.
  static Worker* claim(emscripten_fetch_t* fetch) {
    auto* w = static_cast<Worker*>(fetch->userData);
    fetch->userData = nullptr;
    return w;
  }

  static void onSuccess(emscripten_fetch_t* fetch) {
    Worker* w = claim(fetch);
    if (!w) return;
    w->request.status_ = fetch->status;
    if (w->request.overCap_ || fetch->numBytes > w->request.cap_) {
      emscripten_fetch_close(fetch);
      return w->finish(HttpOutcome::ConnectionError, w->overCapText());
    }
    w->request.body_.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    emscripten_fetch_close(fetch);
    w->finish(HttpOutcome::Success, "");
  }

  static void onError(emscripten_fetch_t* fetch) {
    // Without a transfer this is the abort that closing a fetch early reports; that close frees it.
    Worker* w = claim(fetch);
    if (!w) return;
    const unsigned short status = fetch->status;
    emscripten_fetch_close(fetch);
    w->request.status_ = status;
    if (status == 0)
      w->finish(HttpOutcome::ConnectionError,
                "no answer the page may read (the host is down, timed out, or sends no CORS headers)");
    else
      w->finish(HttpOutcome::ProtocolError, "HTTP/1.1 " + std::to_string(status));
  }

  static void onProgress(emscripten_fetch_t* fetch) {
    auto* w = static_cast<Worker*>(fetch->userData);
    if (!w) return;
    const std::uint64_t cap = w->request.cap_;
    if (fetch->totalBytes > cap || fetch->dataOffset + fetch->numBytes > cap) w->request.overCap_ = true;
  }
};

Http::Http(MainLoopQueue& mainLoop, Pacing) : mainLoop_(&mainLoop) {}
Http::Http() = default;
Http::~Http() = default;

std::unique_ptr<Http> Http::makeDefault() { return std::unique_ptr<Http>(new Http()); }

void Http::start(const std::string& url, const HttpLimits& limits, Deliver deliver) {
  ++*inFlight_;
  auto* w = new Worker();
  w->request.url_ = url;
  w->request.cap_ = limits.maxBodyBytes;
  w->deliver = std::move(deliver);
  w->queue = mainLoop_ ? mainLoop_ : &Engine::current().mainLoop();
  w->inFlight = inFlight_;
  if (!mainLoop_) return w->finish(HttpOutcome::ConnectionError, "no HTTP client is set up in this program");
  // The browser would also fetch data:, blob: or same-page addresses; only http and https are spoken.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
    return w->finish(HttpOutcome::ConnectionError, "only http and https addresses are fetched");
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, limits.totalTimeoutMs));
  attr.onsuccess = Worker::onSuccess;
  attr.onerror = Worker::onError;
  attr.onprogress = Worker::onProgress;
  attr.userData = w;
  // A fetch that cannot start returns null before any callback.
  if (!emscripten_fetch(&attr, url.c_str())) w->finish(HttpOutcome::ConnectionError, "the browser could not start a request");
}

std::size_t Http::inFlight() const { return *inFlight_; }

}  // namespace engine
