#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// The component on every wardrobe item button and every category button. It
// only carries references and the item's authoring data (which the mode's wardrobe
// file gives it when the scene loads); the mode controller does the work.
// On a category button and on an avatar button of the selection scene only
// itemBtn and TickIcon are used.
class ItemInfo : public engine::Component {
 public:
  engine::Ref<engine::Button> itemBtn;
  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Image> TickIcon;
  engine::Ref<engine::Object> LockIcon;   // required on item buttons
  engine::Ref<engine::Object> VideoSlot;  // optional
  engine::Ref<engine::Object> coinSlot;   // optional
  engine::Ref<engine::Text> ItemScore;
  bool isLocked = false;
  bool videoUnlock = false;  // wins over coinsUnlock
  bool coinsUnlock = false;
  int requiredCoins = 0;

  static void describe(engine::TypeBuilder<ItemInfo>& t);
};
