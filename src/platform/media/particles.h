#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/data/type_builder.h"

namespace engine {

// One live particle, as the renderer draws it.
struct Particle {
  Vec2 position;   // canvas units, y up, relative to the effect object's pivot
  Vec2 velocity;   // canvas units per second
  float size;      // edge length in canvas units
  float age;       // seconds since emission
  float lifetime;  // seconds it lives
  Color color;     // color.a already holds the fade
  float rotation;  // degrees
};

// A small sprite effect: a burst (or a steady stream) of particles thrown out
// from the object's pivot, pulled by gravity, fading out over their lifetime.
// Enough for a score burst and confetti. The renderer draws particles() with
// `sprite`; the effect only simulates.
class ParticleEffect : public Component {
 public:
  using Particle = engine::Particle;

  // --- settings ---
  std::string sprite;             // drawn for every particle; empty = a soft round dot
  int count = 30;                 // particles per burst, or per second for a stream
  float lifetime = 1.2f;          // seconds a particle lives
  float lifetimeJitter = 0.2f;    // +- this fraction of the lifetime, so a burst thins out
  float minSpeed = 300.0f;        // canvas units per second
  float maxSpeed = 700.0f;
  float direction = 90.0f;        // degrees, 0 = right, 90 = up
  float spread = 360.0f;          // full angle of the cone around `direction`, degrees
  float gravity = 900.0f;         // canvas units per second squared, pulling down
  float startSize = 24.0f;        // canvas units
  float endSize = 24.0f;          // size at the end of life
  float spin = 180.0f;            // up to this many degrees per second, either way
  float fadeStart = 0.5f;         // fraction of its life after which a particle fades out
  std::vector<Color> colors{Color{}};  // each particle takes one at random
  bool playOnAwake = true;        // play each time the object becomes active
  bool burst = true;              // all `count` at once, or a steady stream
  bool loop = false;              // keep bursting / streaming until stopped
  float duration = 1.0f;          // seconds a stream runs, or between looping bursts
  bool useRealTime = false;       // keep moving while the game's time scale is 0
  bool removeWhenDone = false;    // once a non-looping play has ended, destroy the object

  // Starts emitting (again) at the effect's next update; living particles carry on.
  void play();
  // Stops emitting; living particles finish their life.
  void stop();
  // Stops emitting and drops every living particle.
  void stopAndClear();
  // True while emitting or while any particle is alive.
  bool isPlaying() const;

  const std::vector<Particle>& particles() const { return s_.particles; }

  static void describe(TypeBuilder<ParticleEffect>& t);

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;
  // Nothing alive and nothing to emit: the effect asks for no frames.
  bool wantsUpdate() const override {
    return isPlaying() || (removeWhenDone && s_.played && !loop && !s_.removing);
  }

 private:
  struct Motion {
    float spin;       // degrees per second
    float baseAlpha;  // 0..255 before the fade
  };
  // What a play leaves behind. A template copy takes the settings only: it
  // starts with none of this, as an effect that has not played.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    std::vector<Particle> particles;
    std::vector<Motion> motion;  // index-aligned with particles
    bool emitting = false;
    bool burstPending = false;
    bool played = false;
    bool removing = false;
    bool warnedFull = false;
    float emitClock = 0.0f;  // seconds since play(), or since the last looping burst
    float emitCarry = 0.0f;  // the fraction of a particle a stream owes
  };

  void emit(int n);
  void simulate(float dt);

  State s_;
};

}  // namespace engine
