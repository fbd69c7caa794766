#pragma once

#include <string>
#include <vector>

#include "platform/services/url_opener.h"

namespace engine::testkit {

// Keeps the addresses handed to the operating system instead of opening them.
class RecordingUrlOpener : public UrlOpener {
 public:
  explicit RecordingUrlOpener(std::vector<std::string>& opened) : opened_(opened) {}
  void open(const std::string& url) override { opened_.push_back(url); }

 private:
  std::vector<std::string>& opened_;
};

}  // namespace engine::testkit
