#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "platform/ui/image.h"

// The main menu. It does nothing when its scene starts; its play buttons call
// Play with the scene they lead to.
class MyMainMenu : public engine::Component {
 public:
  // Hidden until a play button is pressed.
  engine::Ref<engine::Object> loadindPanel;
  // The bar on that panel.
  engine::Ref<engine::Image> fillBar;

  // Sends the main menu's own scene event, shows the loading panel and fills
  // the bar at 0.25 per second toward `str`.
  void Play(std::string str);

  static constexpr float kLoadRate = 0.25f;

  static void describe(engine::TypeBuilder<MyMainMenu>& t);
};
