#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"

// Lets a scene button show or hide a panel (a close button on an offer, say)
// without code of its own: bind the button to this component's Show or Hide.
// A panel that opens over another names it in `covers`: that one is hidden
// while this one shows (one ribbon, one close button on the screen) and
// comes back as this one closes, however it closes.
class PanelSwitch : public engine::Component {
 public:
  engine::Ref<engine::Object> covers;

  void Show() { object().setActive(true); }
  void Hide() { object().setActive(false); }
  static void describe(engine::TypeBuilder<PanelSwitch>& t) {
    t.setting("covers", &PanelSwitch::covers)
        .operation("Show", &PanelSwitch::Show)
        .operation("Hide", &PanelSwitch::Hide);
  }

 protected:
  void onEnable() override {
    hidCover_ = covers && covers->activeSelf();
    if (hidCover_) covers->setActive(false);
  }
  void onDisable() override {
    if (hidCover_ && covers) covers->setActive(true);
    hidCover_ = false;
  }

 private:
  bool hidCover_ = false;
};
