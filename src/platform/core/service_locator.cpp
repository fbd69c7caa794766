/*
 * Keeps one list of reset callbacks for the whole process and runs them in the order they were
 * added.
 */
#include "platform/core/service_locator.h"

#include <vector>

namespace engine {
namespace {
std::mutex resetsMutex;
std::vector<std::function<void()>>& resets() {
  static auto* r = new std::vector<std::function<void()>>();
  return *r;
}
}  // namespace

void Locator::addReset(std::function<void()> reset) {
  std::lock_guard lock(resetsMutex);
  resets().push_back(std::move(reset));
}

void Locator::resetAllForTesting() {
  std::vector<std::function<void()>> all;
  {
    // Copied so the callbacks run unlocked: a dying service may reach addReset() through the
    // locator.
    std::lock_guard lock(resetsMutex);
    all = resets();
  }
  for (auto& reset : all) reset();
}

}  // namespace engine
