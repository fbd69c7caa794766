#pragma once

#include "platform/core/component.h"
#include "platform/data/type_builder.h"

// Lets a scene button show or hide a panel (a close button on an offer, say)
// without code of its own: bind the button to this component's Show or Hide.
class PanelSwitch : public engine::Component {
 public:
  void Show() { object().setActive(true); }
  void Hide() { object().setActive(false); }
  static void describe(engine::TypeBuilder<PanelSwitch>& t) {
    t.operation("Show", &PanelSwitch::Show).operation("Hide", &PanelSwitch::Hide);
  }
};
