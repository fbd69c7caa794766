/*
 * Ties each front-end component class to a string equal to its class name. The string is separate
 * from the class, so renaming one leaves the other as it was.
 */
#include "game/frontend/frontend_components.h"

#include "game/frontend/button_scroll.h"
#include "game/frontend/concent.h"
#include "game/frontend/links.h"
#include "game/frontend/scale_ping_pong.h"
#include "game/frontend/scroll_view_system.h"
#include "game/frontend/selection_mode.h"

void registerFrontendComponents() {
  engine::registerComponent<Concent>("Concent");
  engine::registerComponent<Links>("Links");
  engine::registerComponent<ScalePingPong>("ScalePingPong");
  engine::registerComponent<ButtonScroll>("ButtonScroll");
  engine::registerComponent<ScrollViewSystem>("ScrollViewSystem");
  engine::registerComponent<SelectionMode>("SelectionMode");
}
