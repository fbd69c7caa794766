/*
 * Publishes ItemInfo's references and authoring values as named settings; it adds no operations,
 * since the component does no work of its own. The names are plain strings, so renaming a member
 * does not change them.
 */
#include "game/widgets/item_info.h"

void ItemInfo::describe(engine::TypeBuilder<ItemInfo>& t) {
  t.setting("itemBtn", &ItemInfo::itemBtn)
      .setting("itemIcon", &ItemInfo::itemIcon)
      .setting("TickIcon", &ItemInfo::TickIcon)
      .setting("LockIcon", &ItemInfo::LockIcon)
      .setting("VideoSlot", &ItemInfo::VideoSlot)
      .setting("coinSlot", &ItemInfo::coinSlot)
      .setting("ItemScore", &ItemInfo::ItemScore)
      .setting("isLocked", &ItemInfo::isLocked)
      .setting("videoUnlock", &ItemInfo::videoUnlock)
      .setting("coinsUnlock", &ItemInfo::coinsUnlock)
      .setting("requiredCoins", &ItemInfo::requiredCoins);
}
