#pragma once

#include <filesystem>

#include "platform/media/audio.h"

namespace engine {

// Starts the sound output as initAudio does where a program may open its
// sound device at once. A browser lets a page's sound start only after the
// player's first touch or key, so there the output stays silent until then
// and the device opens at that touch, keeping the player's switches and the
// volume (the music picks up from its top). Returns the backend in use now.
#ifdef __EMSCRIPTEN__
AudioBackend startAudio(AudioBackend wanted, const std::filesystem::path& contentDir);
#else
inline AudioBackend startAudio(AudioBackend wanted, const std::filesystem::path& contentDir) {
  return initAudio(wanted, contentDir);
}
#endif

}  // namespace engine
