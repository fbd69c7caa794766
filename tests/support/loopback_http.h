#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testhost {

// How the host answers one path. Plain answers are sent whole; the others
// misbehave the way a hostile or broken host would.
struct Reply {
  enum class Kind {
    Plain,       // status, headers, body
    Redirect,    // 302 to `location`
    Endless,     // 200 with no Content-Length, then bytes until the client hangs up
    Drip,        // 200, then one byte every `dripMs`
    Silent,      // accepts and never answers
  };
  Kind kind = Kind::Plain;
  int status = 200;
  std::string contentType = "application/octet-stream";
  std::string body;
  std::string location;
  int dripMs = 500;
  int delayMs = 0;  // Plain: waits this long before answering

  static Reply ok(std::string body, std::string type = "application/octet-stream") {
    Reply r;
    r.body = std::move(body);
    r.contentType = std::move(type);
    return r;
  }
  static Reply redirect(std::string to) {
    Reply r;
    r.kind = Kind::Redirect;
    r.status = 302;
    r.location = std::move(to);
    return r;
  }
  static Reply of(Kind kind) {
    Reply r;
    r.kind = kind;
    return r;
  }
};

// A tiny HTTP/1.1 host on 127.0.0.1 only, on a port the system picks. Paths
// not in the table are served from `root` (if set) when they name a file
// under it; anything else is a 404. It counts the requests per path.
class LoopbackHttp {
 public:
  explicit LoopbackHttp(std::filesystem::path root = {}, int port = 0);
  ~LoopbackHttp();
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

  bool running() const { return listenFd_ >= 0; }
  int port() const { return port_; }
  std::string url(const std::string& path) const;  // "http://127.0.0.1:PORT" + path

  void set(const std::string& path, Reply reply);
  int hits(const std::string& path) const;
  std::vector<std::string> requestedPaths() const;
  // Serves until stop() (the destructor calls it).
  void stop();

 private:
  void acceptLoop();
  void serve(int fd);

  std::filesystem::path root_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::map<std::string, int> hits_;
  std::vector<std::string> paths_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace testhost
