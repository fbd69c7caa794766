#pragma once

#include <cstddef>
#include <memory>
#include <string>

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

// One request in flight. The frame loop's routines hold it through a
// shared_ptr and poll until done(); nothing in it is touched from other threads.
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
  void* easy_ = nullptr;
};

// HTTP GET on libcurl's multi interface, driven from the main thread: poll()
// never blocks (the resolver is asynchronous), so a slow or dead host cannot
// stall a frame, and the finished request is read where it is awaited.
// Only http and https are spoken, for the first request and every redirect.
class Http {
 public:
  Http();
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Starts a GET. A request that cannot even be started (a malformed address)
  // comes back already done with a ConnectionError.
  std::shared_ptr<HttpRequest> get(const std::string& url, const HttpLimits& limits = {});
  // Moves every transfer on as far as it can go without waiting and finishes
  // those that are complete. Cheap when nothing is in flight.
  void poll();
  std::size_t inFlight() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The process's HTTP client, made on first use.
Http& http();

// An address part made safe to paste into a URL path: everything but
// unreserved characters (RFC 3986: letters, digits, "-._~") is percent-encoded,
// so a name holding "/", "..", "?" or "#" stays one path segment.
std::string percentEncode(const std::string& text);

}  // namespace engine
