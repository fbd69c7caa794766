/*
 * Simulates sprite particles frame by frame. play() and stop() only set flags and clocks in s_;
 * update() does the work, first aging the living through simulate(), then adding new ones through
 * emit(). Position, size and colour live in s_.particles for the renderer, while s_.motion holds
 * what only the simulation needs. The two vectors share indexes, so they must be pushed, compacted
 * and cleared together.
 */
#include "platform/media/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/random.h"

namespace engine {
namespace {
// A runaway stream (a huge count in a scene file) must not eat the frame.
constexpr std::size_t kMaxParticles = 4000;
// Floor for the lifetime setting and again for the jittered result, so zero or negative settings
// still give a positive life.
constexpr float kMinLifetime = 0.01f;
constexpr float kAgeTolerance = 1e-4f;

float between(float a, float b) { return a + (b - a) * engine::random().value01(); }
}  // namespace

void ParticleEffect::describe(TypeBuilder<ParticleEffect>& t) {
  t.setting("sprite", &ParticleEffect::sprite)
      .setting("count", &ParticleEffect::count)
      .setting("lifetime", &ParticleEffect::lifetime)
      .setting("lifetimeJitter", &ParticleEffect::lifetimeJitter)
      .setting("minSpeed", &ParticleEffect::minSpeed)
      .setting("maxSpeed", &ParticleEffect::maxSpeed)
      .setting("direction", &ParticleEffect::direction)
      .setting("spread", &ParticleEffect::spread)
      .setting("gravity", &ParticleEffect::gravity)
      .setting("startSize", &ParticleEffect::startSize)
      .setting("endSize", &ParticleEffect::endSize)
      .setting("spin", &ParticleEffect::spin)
      .setting("fadeStart", &ParticleEffect::fadeStart)
      .setting("colors", &ParticleEffect::colors)
      .setting("playOnAwake", &ParticleEffect::playOnAwake)
      .setting("burst", &ParticleEffect::burst)
      .setting("loop", &ParticleEffect::loop)
      .setting("duration", &ParticleEffect::duration)
      .setting("useRealTime", &ParticleEffect::useRealTime)
      .setting("removeWhenDone", &ParticleEffect::removeWhenDone)
      .operation("Play", &ParticleEffect::play)
      .operation("Stop", &ParticleEffect::stop);
}

void ParticleEffect::play() {
  s_.emitting = true;
  // Only a burst effect has a burst waiting; a stream starts from the cleared clock and carry.
  s_.burstPending = burst;
  s_.played = true;
  s_.emitClock = 0;
  s_.emitCarry = 0;
}

void ParticleEffect::stop() {
  s_.emitting = false;
  s_.burstPending = false;
}

void ParticleEffect::stopAndClear() {
  stop();
  s_.particles.clear();
  s_.motion.clear();
}

bool ParticleEffect::isPlaying() const { return s_.emitting || !s_.particles.empty(); }

void ParticleEffect::onEnable() {
  if (playOnAwake) play();
}

// A hidden effect shows nothing; showing it again starts afresh.
void ParticleEffect::onDisable() { stopAndClear(); }

void ParticleEffect::emit(int n) {
  if (n <= 0) return;
  // With 3990 alive and 30 asked for, n becomes 10; at the limit it becomes 0 and the loop does
  // not run. The min() keeps the unsigned subtraction from wrapping. warnedFull is not reset by a
  // new play, so the message comes once per effect.
  if (s_.particles.size() + static_cast<std::size_t>(n) > kMaxParticles) {
    if (!s_.warnedFull)
      log("ParticleEffect on '" + object().path() + "': more than " + std::to_string(kMaxParticles) +
          " particles alive; further ones are dropped (lower count or lifetime).");
    s_.warnedFull = true;
    n = static_cast<int>(kMaxParticles - std::min(kMaxParticles, s_.particles.size()));
  }
  const float life = std::max(lifetime, kMinLifetime);
  for (int i = 0; i < n; ++i) {
    // The cone is centred on direction: 90 with a spread of 60 gives angles from 60 to 120
    // degrees.
    const float angle = (direction + between(-0.5f, 0.5f) * spread) * std::numbers::pi_v<float> / 180.0f;
    const float speed = between(minSpeed, maxSpeed);
    Particle p{};
    p.position = {0, 0};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size = startSize;
    p.age = 0;
    // A lifetime of 1.2 with jitter 0.2 gives 0.96 to 1.44 s. Jitter above 1 could turn the factor
    // negative, hence the second floor.
    p.lifetime = std::max(life * (1.0f + between(-lifetimeJitter, lifetimeJitter)), kMinLifetime);
    p.color = colors.empty() ? Color{}
                             : colors[static_cast<std::size_t>(
                                   engine::random().range(0, static_cast<int>(colors.size())))];
    p.rotation = between(0.0f, 360.0f);
    s_.particles.push_back(p);
    // The starting alpha is kept apart because simulate() overwrites color.a; fading from the
    // stored value keeps the fade from compounding.
    s_.motion.push_back(Motion{between(-spin, spin), static_cast<float>(p.color.a)});
  }
}

void ParticleEffect::simulate(float dt) {
  // Compacts in place: kept never passes i, so no unread particle is overwritten and the survivors
  // keep their order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < s_.particles.size(); ++i) {
    Particle p = s_.particles[i];
    const Motion m = s_.motion[i];
    p.age += dt;
    // Float frame steps add up a hair short; a 1 s life still ends on frame 60.
    if (p.age + kAgeTolerance >= p.lifetime) continue;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotation += m.spin * dt;
    const float t = p.age / p.lifetime;
    p.size = startSize + (endSize - startSize) * t;
    // With fadeStart 0.5, t = 0.75 gives 1 - 0.25 / 0.5 = 0.5, so an alpha of 255 becomes 128. The
    // fadeStart >= 1 test also avoids dividing by zero.
    const float fade = t <= fadeStart || fadeStart >= 1.0f ? 1.0f : 1.0f - (t - fadeStart) / (1.0f - fadeStart);
    p.color.a = static_cast<std::uint8_t>(std::lround(std::clamp(m.baseAlpha * fade, 0.0f, 255.0f)));
    s_.particles[kept] = p;
    s_.motion[kept] = m;
    ++kept;
  }
  s_.particles.resize(kept);
  s_.motion.resize(kept);
}

void ParticleEffect::update() {
  // Once destruction has been requested, further updates do nothing, so destroy() is not asked for
  // twice.
  if (s_.removing) return;
  const FrameClock& clock = Engine::current().clock();
  const float dt = useRealTime ? clock.realDeltaTime : clock.deltaTime;
  // Age the living first: what is born this frame is drawn where it was born.
  simulate(dt);

  if (s_.emitting) {
    if (count < 0) {
      log("ParticleEffect on '" + object().path() + "': count " + std::to_string(count) +
          " is below 0; nothing is emitted.");
      s_.emitting = false;
    } else if (burst) {
      if (s_.burstPending) {
        emit(count);
        s_.burstPending = false;
      } else if (loop) {
        s_.emitClock += dt;
        // `if`, not `while`: a zero period bursts once a frame instead of forever.
        if (s_.emitClock >= duration) {
          // The overshoot is kept so the rhythm does not drift: 1.01 against a duration of 1
          // leaves 0.01. After a very long frame the backlog is worked off at one burst per
          // update.
          s_.emitClock = duration > 0 ? s_.emitClock - duration : 0;
          emit(count);
        }
      }
      if (!loop && !s_.burstPending) s_.emitting = false;
    } else {
      s_.emitClock += dt;
      float span = dt;
      if (!loop && s_.emitClock >= duration) {
        // Only the part of the frame before the end counts: duration 1, clock 1.01 and dt 0.02
        // give a span of 0.01.
        span = std::max(0.0f, dt - (s_.emitClock - duration));
        s_.emitting = false;
      }
      // At 30 per second and 0.02 s frames, 0.6 is owed: none is born and 0.6 carries over. The
      // next frame owes 1.2, so one is born and 0.2 remains.
      const float owed = static_cast<float>(count) * span + s_.emitCarry;
      const int n = static_cast<int>(owed);
      s_.emitCarry = owed - static_cast<float>(n);
      emit(n);
    }
  }

  // Checked after emission, so a burst that produced nothing is removed in the same update.
  // wantsUpdate() in the header repeats this condition; keep the two in step, or a finished effect
  // may get no frame in which to remove itself.
  if (removeWhenDone && s_.played && !loop && !isPlaying()) {
    s_.removing = true;
    Engine::current().destroy(object());
  }
}

}  // namespace engine
