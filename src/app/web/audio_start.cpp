#include <emscripten.h>

#include "app/audio_start.h"

namespace runway {
namespace {

struct Waiting {
  bool armed = false;
  std::filesystem::path contentDir;
};
Waiting& waiting() {
  static auto* w = new Waiting();
  return *w;
}

// The events that let a page start its sound (a touch counts once it ends).
EM_JS(void, runway_open_audio_on_gesture, (), {
  var types = ['touchend', 'mousedown', 'pointerup', 'keydown'];
  function onGesture() {
    if (!Module['_runway_open_audio']()) return;  // not yet: the next one tries again
    types.forEach(function (t) { window.removeEventListener(t, onGesture, true); });
  }
  types.forEach(function (t) { window.addEventListener(t, onGesture, true); });
});

}  // namespace

void openAudioWhenAllowed(engine::Engine&, const std::filesystem::path& contentDir) {
  waiting().armed = true;
  waiting().contentDir = contentDir;
  engine::initAudio(engine::AudioBackend::Null, contentDir);
  runway_open_audio_on_gesture();
}

}  // namespace runway

// From the page, between frames: 1 when the device is open (or not wanted),
// 0 to be asked again at the next touch.
extern "C" EMSCRIPTEN_KEEPALIVE int runway_open_audio() {
  using namespace engine;
  runway::Waiting& w = runway::waiting();
  if (!w.armed) return 1;
  Audio& silent = audio();
  // Held by an ad or a dialog: nothing would sound now, and the new output
  // would not know of the hold. A later touch opens it.
  if (silent.paused()) return 0;
  const bool effects = silent.kindOn(SoundKind::Effect);
  const bool music = silent.kindOn(SoundKind::Music);
  const float volume = silent.masterVolume();
  w.armed = false;
  initAudio(AudioBackend::Sdl, w.contentDir);
  Audio& opened = audio();
  opened.setKindOn(SoundKind::Effect, effects);
  opened.setKindOn(SoundKind::Music, music);
  opened.setMasterVolume(volume);
  return 1;
}
