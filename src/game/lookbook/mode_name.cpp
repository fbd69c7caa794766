/*
 * Turns a contest mode's scene name into the title players read; both lookups go through one
 * table, so a row added there is recognised and titled alike.
 */
#include "game/lookbook/mode_name.h"

#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace {
// Scene names are matched exactly, so the spelling in the first column must stay as the scenes
// have it.
constexpr const char* kNames[][2] = {{"BridalFashiomMode", "Bridal Fashion"},
                                     {"DressUpDashMode", "Dress Up Dash"},
                                     {"FashionDivaMode", "Fashion Diva"},
                                     {"FashionSagaMode", "Fashion Saga"}};
}  // namespace

std::string modeDisplayName(const std::string& scene) {
  for (const auto& n : kNames)
    if (scene == n[0]) return n[1];
  return "Contest";
}

bool isContestMode(const std::string& scene) {
  for (const auto& n : kNames)
    if (scene == n[0]) return true;
  return false;
}

void ModeName::describe(engine::TypeBuilder<ModeName>& t) { t.setting("mode", &ModeName::mode); }

void ModeName::awake() {
  if (auto* text = object().getComponent<engine::Text>()) text->text = modeDisplayName(mode);
}
