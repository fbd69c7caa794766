#pragma once

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/media/audio.h"

namespace runway {

// Opens the sound device of a window's run once the player may hear it: on
// the desktop after the first frame is shown (engine::openAudioAfterFirstFrame).
// A browser lets a page's sound start only after the player's first touch or
// key, so there the output stays silent until then and the device opens at
// that touch, keeping the player's switches and the volume (the music picks
// up from its top).
#ifdef __EMSCRIPTEN__
void openAudioWhenAllowed(engine::Engine& engine, const std::filesystem::path& contentDir);
#else
inline void openAudioWhenAllowed(engine::Engine& engine, const std::filesystem::path& contentDir) {
  engine::openAudioAfterFirstFrame(engine, contentDir);
}
#endif

}  // namespace runway
