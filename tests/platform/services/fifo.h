#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace engine::testkit {

// A FIFO in place of a file. Code that opens it and waits for a writer would
// hang the test for good; a thread here opens the writing end whenever a
// reader holds it and closes it at once, so such code reads an empty file and
// the test fails instead of hanging.
class Fifo {
 public:
  explicit Fifo(std::filesystem::path path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
    unblocker_ = std::thread([this] {
      while (!stop_.load()) {
        // Succeeds only while a reader has it open (ENXIO otherwise).
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~Fifo() {
    stop_.store(true);
    unblocker_.join();
  }
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;

 private:
  std::filesystem::path path_;
  std::atomic<bool> stop_{false};
  std::thread unblocker_;
};

inline bool isFifo(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_fifo(std::filesystem::symlink_status(p, ec));
}

}  // namespace engine::testkit
