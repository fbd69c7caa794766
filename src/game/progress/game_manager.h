#pragma once

#include "platform/core/singleton.h"
#include "game/progress/tov_save_load.h"

// The run-state record: one per process, never reset during the run.
struct GameManager : engine::ProcessRecord<GameManager> {
  // Whether the progress file has been loaded in this process.
  bool Initialized = false;

  // What every component that needs progress does when it starts: the first
  // one to find Initialized false sets it and loads; later ones use the record
  // in memory, so a change on disk after that first load is never seen.
  static void LoadProgressOnce() {
    GameManager& run = Instance();
    if (run.Initialized) return;
    run.Initialized = true;
    Tov_SaveLoad::LoadProgress();
    if (afterFirstLoad) afterFirstLoad();
  }

  // Runs right after that first load. The settings put the sound switches as
  // loaded on the output here (the start read them already unless the file
  // changed or was set aside since); set when they register, so the progress
  // knows nothing of them.
  static inline void (*afterFirstLoad)() = nullptr;
};
