#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/data/type_builder.h"

// The one name each contest mode goes by, wherever a player reads it (the
// mode card, the lookbook, the share card and its toast). Kept with the
// lookbook, the lowest layer that shows it; a scene's card takes it through
// the ModeName component. `scene` is the
// mode's scene name; an unknown one reads "Contest".
std::string modeDisplayName(const std::string& scene);
bool isContestMode(const std::string& scene);

// Puts its mode's display name into the Text beside it, before the first
// frame, so a scene never spells a mode its own way.
class ModeName : public engine::Component {
 public:
  std::string mode;

  static void describe(engine::TypeBuilder<ModeName>& t);

 protected:
  void awake() override;
};
