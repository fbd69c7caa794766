#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/main_loop_queue.h"
#include "platform/core/ref.h"
#include "platform/core/worker_thread.h"

namespace engine {

// Limits for one GET. The defaults suit a small file from a host we do not
// control: libcurl's own defaults trust the host (unlimited redirects, no body
// cap without a Content-Length, a 300 s connect wait and no overall limit).
struct HttpLimits {
  std::size_t maxBodyBytes = 64 * 1024;
  long connectTimeoutMs = 4000;
  long totalTimeoutMs = 10000;
  long maxRedirects = 3;
  // A transfer slower than this many bytes per second for lowSpeedSeconds ends.
  long lowSpeedBytesPerSecond = 256;
  long lowSpeedSeconds = 3;
};

enum class HttpOutcome {
  Pending,
  Success,          // a 2xx answer with its whole body
  ConnectionError,  // no answer, a refused redirect, a time-out, a body over the cap
  ProtocolError,    // the host answered with an error status
};

// One finished GET as the main loop receives it. Filled on the HTTP thread
// and handed over whole through the main-loop queue: nothing reads it before.
class HttpRequest {
 public:
  const std::string& url() const { return url_; }
  bool done() const { return outcome_ != HttpOutcome::Pending; }
  HttpOutcome outcome() const { return outcome_; }
  bool succeeded() const { return outcome_ == HttpOutcome::Success; }
  long status() const { return status_; }
  const std::string& body() const { return body_; }
  // Why it failed, in words for the log ("" on success).
  const std::string& error() const { return error_; }

 private:
  friend class Http;
  std::string url_;
  HttpOutcome outcome_ = HttpOutcome::Pending;
  long status_ = 0;
  std::string body_;
  std::string error_;
  std::size_t cap_ = 0;
  bool overCap_ = false;
};

// HTTP GET on libcurl, on a thread of its own: name lookup, connecting, TLS
// set-up (reading the system's certificates takes tens of milliseconds) and
// the transfer never run on the main thread. A finished request comes back as
// work on the main loop, to a requester that still exists; a frame never waits
// for a host. A few transfers run at once (one thread each), so a host that
// keeps one waiting does not hold up the others. Only http and https are spoken, for the first request and every
// redirect.
//
// Real time, a request starts as soon as it is asked for. Lock-step (headless
// runs and scripts), it runs at the thread's next advance, which waits for it
// to end: its result reaches the main loop at the start of the next frame,
// whatever the host's speed, so a run replays frame for frame.
class Http {
 public:
  // Results are posted to `mainLoop`, which must outlive this client.
  Http(MainLoopQueue& mainLoop, Pacing pacing);
  // Ends what is in flight (within about a second) and joins the thread; results
  // not yet delivered are dropped.
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The locator's fallback before the app sets one up: every request fails at
  // once (reported on the current engine's main loop), nothing is sent.
  static std::unique_ptr<Http> makeDefault();

  // Starts a GET and returns at once. `done` runs on the main loop with the
  // finished request, unless `requester` is gone by then. A request that cannot
  // even be started (a malformed address) ends with a ConnectionError all the same.
  template <class T>
  void get(Ref<T> requester, const std::string& url, const HttpLimits& limits,
           std::type_identity_t<std::function<void(T&, const HttpRequest&)>> done) {
    start(url, limits, [requester = std::move(requester), done = std::move(done)](const HttpRequest& request) {
      if (T* t = requester.get()) done(*t, request);
    });
  }

  // Requests asked for whose result has not reached the main loop yet. Main thread.
  std::size_t inFlight() const;

 private:
  using Deliver = std::function<void(const HttpRequest&)>;  // main thread
  Http();  // the fallback: no thread
  void start(const std::string& url, const HttpLimits& limits, Deliver deliver);

  struct Worker;
  MainLoopQueue* mainLoop_ = nullptr;
  std::shared_ptr<std::size_t> inFlight_ = std::make_shared<std::size_t>(0);  // main thread only
  std::vector<std::unique_ptr<Worker>> workers_;  // requests go round them in turn
  [[maybe_unused]] std::size_t next_ = 0;  // unused in the browser, whose fetch needs no threads
};

// The HTTP client in the service locator (the app sets up one on its main loop).
Http& http();
// Swaps the client (tests, the app at start-up); null puts the fallback back.
void setHttp(std::unique_ptr<Http> client);

// An address part made safe to paste into a URL path: everything but
// unreserved characters (RFC 3986: letters, digits, "-._~") is percent-encoded,
// so a name holding "/", "..", "?" or "#" stays one path segment.
std::string percentEncode(const std::string& text);

}  // namespace engine
