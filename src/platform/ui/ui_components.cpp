/*
 * Ties each UI component class to the string it is registered under. Every string here equals its
 * class name but is a separate literal, so renaming a class leaves the registered name as it was,
 * while changing a string cuts off whatever still looks the type up by the old one.
 */
#include "platform/ui/ui_components.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/horizontal_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/key_navigation.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scene_error_screen.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace engine {

void registerUiComponents() {
  registerComponent<Canvas>("Canvas");
  registerComponent<Image>("Image");
  registerComponent<Text>("Text");
  registerComponent<Button>("Button");
  registerComponent<InputField>("InputField");
  registerComponent<ScrollRect>("ScrollRect");
  registerComponent<HorizontalLayout>("HorizontalLayout");
  registerComponent<RectMask>("RectMask");
  registerComponent<PointerEvents>("PointerEvents");
  registerComponent<KeyPanel>("KeyPanel");
  registerComponent<StripNavigator>("StripNavigator");
  registerComponent<SceneErrorScreen>("SceneErrorScreen");
}

}  // namespace engine
