#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

// Shows the downloaded icon of one promoted app; its button's press (bound in
// the scene) opens the app's store link. Hidden until the list, the switch and the icon are all there;
// it looks again each time it becomes active.
class IconAd : public engine::Component {
 public:
  engine::Ref<engine::Object> adIcon;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Button> iconBtn;
  int iconIndex = 0;
  std::string appLink;

  void OpenLink();

  static void describe(engine::TypeBuilder<IconAd>& t);

 protected:
  void onEnable() override;

 private:
  void HandleIcon(bool isTrue);
  void ManageIconAd();
};
