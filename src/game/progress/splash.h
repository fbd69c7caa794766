#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/settings.h"
#include "platform/data/type_builder.h"
#include "platform/ui/image.h"

// The splash screen: sends its scene event, keeps the screen awake for the rest
// of the run and fills its bar over TimeToLoad seconds toward SceneName.
class Splash : public engine::Component {
 public:
  // Splash targets; a value's name is the name of its scene.
  enum class Scenes { Splash = 0, MyMainMenu = 1 };

  Scenes SceneName = Scenes::MyMainMenu;
  engine::Ref<engine::Image> fillBar;
  float TimeToLoad = 3;

  static void describe(engine::TypeBuilder<Splash>& t);

 protected:
  void start() override;
};

template <>
struct engine::EnumNames<Splash::Scenes> {
  static constexpr const char* names[] = {"Splash", "MyMainMenu"};
};
