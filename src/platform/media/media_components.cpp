/*
 * Registers three component types under fixed names, then declares the texture budget key on
 * config(); the name strings do not follow a renamed C++ class.
 */
#include "platform/media/media_components.h"

#include "platform/data/type_builder.h"
#include "platform/media/music.h"
#include "platform/media/particles.h"
#include "platform/media/sound_source.h"
#include "platform/media/sprite_cache.h"
#include "platform/services/config.h"

namespace engine {
void registerMediaComponents() {
  registerComponent<SoundSource>("SoundSource");
  registerComponent<Music>("Music");
  registerComponent<ParticleEffect>("ParticleEffect");
  declareTextureBudgetKey(config());
}
}  // namespace engine
