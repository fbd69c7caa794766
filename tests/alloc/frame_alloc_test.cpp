// A frame where nothing changes allocates nothing: headless runs (every test,
// end-to-end script and soak) play thousands of such frames. This binary
// counts every allocation of the process, so it is a program of its own.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <unistd.h>

#include "app/hooks.h"
#include "game/progress/game_manager.h"
#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"
#include "platform/core/log.h"
#include "platform/services/random.h"
#include "platform/services/storage.h"
#include "support/headless_game.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// The replacements pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
  return operator new(size, t);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

namespace fs = std::filesystem;
constexpr double kStep = 1.0 / 60.0;

// Scenes whose screens stand still once started (the menu and the selection
// screen pulse their buttons by design, each pulse a routine of its own).
struct Case {
  const char* scene;
  double settle;  // seconds until what the scene starts with has come to rest
};

class StillFrames : public testing::TestWithParam<Case> {};

TEST_P(StillFrames, AllocateNothing) {
  engine::setLogToStdout(false);
  // CTest runs each scene's case as a process of its own, side by side: each takes its own folder.
  const fs::path data =
      fs::temp_directory_path() / ("runway-alloc-test-" + std::string(GetParam().scene) + "-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  engine::setDataDir(data);
  runway::registerAllComponents();
  SaveData::resetForTesting();
  GameManager::resetForTesting();
  Tov_SaveLoad::resetForTesting();
  engine::random().seed(1);

  {
    engine::SceneLoader loader(RUNWAY_TEST_CONTENT);
    runway::testkit::HeadlessGame game(loader, RUNWAY_TEST_CONTENT);
    ASSERT_TRUE(game.engine->loadSceneNow(GetParam().scene));
    game.engine->runFor(GetParam().settle, kStep);

    const long before = gAllocations.load();
    for (int i = 0; i < 120; ++i) game.engine->frame(kStep);
    EXPECT_EQ(gAllocations.load() - before, 0)
        << "allocations in 120 still frames of " << GetParam().scene;
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
}

INSTANTIATE_TEST_SUITE_P(Scenes, StillFrames,
                         testing::Values(Case{"BridalFashiomMode", 3.0},
                                         Case{"FashionSagaMode", 3.0}, Case{"Lookbook", 3.0}),
                         [](const auto& p) { return std::string(p.param.scene); });

}  // namespace
