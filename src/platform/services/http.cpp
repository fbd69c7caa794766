#include "platform/services/http.h"

#include <curl/curl.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/core/shared_library.h"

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
  void (*easy_reset)(CURL*) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;

  static CurlLibrary load() {
    CurlLibrary c;
    SharedLibrary lib(kName);
    if (!lib.opened()) {
      c.error = "the HTTP library could not be loaded (" + escapeForLog(lib.error()) + "); install libcurl4";
      return c;
    }
      lib.bind("curl_global_init", c.global_init);
    lib.bind("curl_easy_init", c.easy_init);
    lib.bind("curl_easy_setopt", c.easy_setopt);
    lib.bind("curl_easy_getinfo", c.easy_getinfo);
    lib.bind("curl_easy_strerror", c.easy_strerror);
    lib.bind("curl_easy_cleanup", c.easy_cleanup);
    lib.bind("curl_easy_reset", c.easy_reset);
    lib.bind("curl_easy_perform", c.easy_perform);
    if (!lib.allBound()) {
      c.error = std::string("the HTTP library ") + kName + " lacks calls the game needs (older than 7.85?)";
      return c;
    }
    c.loaded = c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!c.loaded) c.error = "the HTTP library could not start";
    return c;
  }
};

// Loaded (and started) once, by the first thread that asks (the HTTP thread);
// never unloaded.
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

// Called by libcurl during a transfer, at least once a second even when
// nothing moves: a non-zero answer ends the transfer (the client is going).
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

struct Http::Worker {
  explicit Worker(Pacing pacing) : thread("http", pacing) {}
  ~Worker() {
    stopping = true;
    thread.stop();
    if (easy) curl().easy_cleanup(easy);
  }

  // Runs one GET to its end. HTTP thread only.
  void perform(HttpRequest& r, const HttpLimits& limits);

  std::atomic<bool> stopping{false};
  // Kept between requests (HTTP thread only): open connections and the
  // certificates read for the first https request serve the next ones.
  CURL* easy = nullptr;
  WorkerThread thread;
};

void Http::Worker::perform(HttpRequest& r, const HttpLimits& limits) {
  const CurlLibrary& c = curl();
  const auto fail = [&r](std::string why) {
    r.outcome_ = HttpOutcome::ConnectionError;
    r.error_ = std::move(why);
  };
  if (!c.loaded) return fail(c.error);
  if (easy)
    c.easy_reset(easy);
  else
    easy = c.easy_init();
  if (!easy) return fail("the HTTP library could not start a request");
  CURL* e = easy;
  char errorText[CURL_ERROR_SIZE] = {};
  Sink sink{&r.body_, limits.maxBodyBytes, &r.overCap_};
  c.easy_setopt(e, CURLOPT_URL, r.url_.c_str());
  c.easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
  c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  c.easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
  c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  c.easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  c.easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  c.easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  c.easy_setopt(e, CURLOPT_USERAGENT, "RunwayDuel/0.1");
  c.easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  c.easy_setopt(e, CURLOPT_WRITEDATA, &sink);
  c.easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  c.easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
  c.easy_setopt(e, CURLOPT_XFERINFODATA, &stopping);
  const CURLcode code = c.easy_perform(e);
  c.easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status_);
  // The handle outlives this call: nothing of it may point here any more.
  c.easy_setopt(e, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
  c.easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(nullptr));
  if (code != CURLE_OK) {
    r.body_.clear();
    if (r.overCap_ || code == CURLE_FILESIZE_EXCEEDED)
      fail("the answer is larger than " + std::to_string(r.cap_) + " bytes");
    else
      fail(errorText[0] ? std::string(errorText) : std::string(c.easy_strerror(code)));
  } else if (r.status_ < 200 || r.status_ > 299) {
    r.outcome_ = HttpOutcome::ProtocolError;
    r.error_ = "HTTP/1.1 " + std::to_string(r.status_);
  } else {
    r.outcome_ = HttpOutcome::Success;
  }
}

// Enough for the list and the icons of a strip at once.
constexpr int kTransferThreads = 3;

Http::Http(MainLoopQueue& mainLoop, Pacing pacing) : mainLoop_(&mainLoop) {
  for (int i = 0; i < kTransferThreads; ++i) workers_.push_back(std::make_unique<Worker>(pacing));
}

Http::Http() = default;
Http::~Http() {
  // All told first, so their transfers end together rather than one after another.
  for (auto& w : workers_) w->stopping = true;
}

std::unique_ptr<Http> Http::makeDefault() { return std::unique_ptr<Http>(new Http()); }

void Http::start(const std::string& url, const HttpLimits& limits, Deliver deliver) {
  auto request = std::make_shared<HttpRequest>();
  request->url_ = url;
  request->cap_ = limits.maxBodyBytes;
  ++*inFlight_;
  // Runs on the main loop: the request is complete and no other thread holds it any more.
  auto handOver = [count = inFlight_, request, deliver = std::move(deliver)] {
    --*count;
    deliver(*request);
  };
  if (workers_.empty()) {
    request->outcome_ = HttpOutcome::ConnectionError;
    request->error_ = "no HTTP client is set up in this program";
    Engine::current().mainLoop().post(std::move(handOver));
    return;
  }
  // In turn, not by which thread is free: lock-step runs hand out the same threads each time.
  Worker* worker = workers_[next_++ % workers_.size()].get();
  worker->thread.run([worker, queue = mainLoop_, limits, request = std::move(request),
                       handOver = std::move(handOver)]() mutable {
    worker->perform(*request, limits);
    if (!worker->stopping) queue->post(std::move(handOver));
  });
}

std::size_t Http::inFlight() const { return *inFlight_; }

}  // namespace engine
