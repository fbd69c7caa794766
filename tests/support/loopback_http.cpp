/*
 * Runs a small HTTP server inside the calling process. One thread accepts connections and gives
 * each its own worker thread, which reads one request, picks a reply and closes the socket. The
 * reply table, hit counts, path log and worker list are shared between these threads and the
 * callers, so mutex_ guards them. The polling and sleeping loops check stopping_ at short
 * intervals, which is how stop() gets the threads to finish before it joins them.
 */
#include "support/loopback_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

namespace testhost {
namespace {

// send() may take only part of the data, so this loops until all of it is gone. MSG_NOSIGNAL turns
// a client that hung up into a false return; without it SIGPIPE could end the whole process.
bool sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// The request line's path, or "" when the request is not a GET we understand.
std::string readRequestPath(int fd, const std::atomic<bool>& stopping) {
  std::string head;
  char buf[2048];
  // The head may arrive in pieces, so it is gathered up to the blank line or the size cap. The 100
  // ms poll lets a silent client's worker notice stopping.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
    pollfd p{fd, POLLIN, 0};
    if (stopping) return "";
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return "";
    head.append(buf, static_cast<std::size_t>(n));
  }
  if (head.rfind("GET ", 0) != 0) return "";
  // For "GET /a.json HTTP/1.1" the space is found at 11, so substr(4, 7) gives "/a.json". A query
  // string stays part of the path.
  const std::size_t end = head.find(' ', 4);
  return end == std::string::npos ? "" : head.substr(4, end - 4);
}

std::string statusLine(int status) {
  const char* text = status == 200 ? "OK" : status == 302 ? "Found" : status == 404 ? "Not Found" : "Error";
  return "HTTP/1.1 " + std::to_string(status) + " " + text + "\r\n";
}

void waitWhileRunning(const std::atomic<bool>& stopping, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!stopping && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

LoopbackHttp::LoopbackHttp(std::filesystem::path root, int port) : root_(std::move(root)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) return;
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from another machine
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t len = sizeof addr;
  // With port 0 the system picks the port at bind, so getsockname reads the real one back into
  // addr for port_.
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listenFd_);
    // Minus one makes running() false. No thread has started yet, so stop() has nothing to join.
    listenFd_ = -1;
    return;
  }
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttp::~LoopbackHttp() { stop(); }

void LoopbackHttp::stop() {
  // Only the first call does the work, so an explicit stop() followed by the destructor is fine.
  if (stopping_.exchange(true)) return;
  // The acceptor goes first: once it has ended, no worker can be added behind the swap below.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The threads are joined outside the lock because serve() takes mutex_ too; joining while
    // holding it could deadlock.
    workers.swap(workers_);
  }
  for (auto& w : workers) w.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

std::string LoopbackHttp::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttp::set(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[path] = std::move(reply);
}

int LoopbackHttp::hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

std::vector<std::string> LoopbackHttp::requestedPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paths_;
}

void LoopbackHttp::acceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    // A finished worker stays in the list until stop() joins it.
    workers_.emplace_back([this, fd] {
      serve(fd);
      ::close(fd);
    });
  }
}

void LoopbackHttp::serve(int fd) {
  const std::string path = readRequestPath(fd, stopping_);
  if (path.empty()) return;
  Reply reply;
  bool found = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted before the lookup, so requests that end in a 404 show up in hits() and
    // requestedPaths() as well.
    ++hits_[path];
    paths_.push_back(path);
    auto it = replies_.find(path);
    if (it != replies_.end()) {
      // A copy, so a slow reply holds no lock and set() can replace the entry meanwhile.
      reply = it->second;
      found = true;
    }
  }
  // The table wins over the folder. The leading slash is cut off below because joining root_ with
  // an absolute path would drop root_.
  if (!found && !root_.empty() && path.find("..") == std::string::npos && path.size() > 1) {
    const std::filesystem::path file = root_ / path.substr(1);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string ext = file.extension().string();
      reply = Reply::ok(ss.str(), ext == ".json" ? "application/json" : ext == ".png" ? "image/png" : "application/octet-stream");
      found = true;
    }
  }
  if (!found) {
    reply.status = 404;
    reply.body = "not here";
    reply.contentType = "text/plain";
  }
  switch (reply.kind) {
    case Reply::Kind::Plain:
      if (reply.delayMs > 0) waitWhileRunning(stopping_, reply.delayMs);
      sendAll(fd, statusLine(reply.status) + "Content-Type: " + reply.contentType +
                      "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                      reply.body);
      break;
    case Reply::Kind::Redirect:
      sendAll(fd, statusLine(302) + "Location: " + reply.location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      break;
    case Reply::Kind::Endless: {
      if (!sendAll(fd, statusLine(200) + "Content-Type: text/plain\r\nConnection: close\r\n\r\n")) return;
      const std::string chunk(16384, 'x');
      for (int i = 0; i < 4096 && !stopping_; ++i)  // 64 MiB at most, bounded either way
        if (!sendAll(fd, chunk)) return;
      break;
    }
    case Reply::Kind::Drip:
      if (!sendAll(fd, statusLine(200) + "Content-Type: text/plain\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n"))
        return;
      // The header promises 1000 bytes but at most 600 are sent, so the body never completes. At
      // the default 500 ms a byte this lasts about 300 seconds.
      for (int i = 0; i < 600 && !stopping_; ++i) {
        if (!sendAll(fd, "x")) return;
        waitWhileRunning(stopping_, reply.dripMs);
      }
      break;
    case Reply::Kind::Silent:
      waitWhileRunning(stopping_, 120000);
      break;
  }
  ::shutdown(fd, SHUT_RDWR);
}

}  // namespace testhost
