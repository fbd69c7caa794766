/*
 * Decides at each activation whether one promoted app's icon may show: everything is hidden first,
 * then the list, the switch and the entry's link and icon are checked in turn. Nothing here
 * listens for a download, so an icon that arrives while the object is already active has to wait
 * for the next activation.
 */
#include "game/promo/icon_ad.h"

#include "game/promo/games_info.h"
#include "platform/core/log.h"
#include "platform/services/url_opener.h"

void IconAd::onEnable() {
  HandleIcon(false);
  const GamesInfo& info = GamesInfo::Instance();
  // The sign is tested before the cast, because -1 as std::size_t would be a huge number.
  // ManageIconAd indexes the list without a check of its own and relies on this test.
  if (iconIndex >= 0 && static_cast<std::size_t>(iconIndex) < info.gamesData.size() && info.canShowCP())
    ManageIconAd();
}

void IconAd::HandleIcon(bool isTrue) {
  if (iconBtn) iconBtn->setInteractable(isTrue);
  if (iconImage) iconImage->setEnabled(isTrue);
  if (adIcon) adIcon->setActive(isTrue);
}

void IconAd::ManageIconAd() {
  const GamesData& entry = GamesInfo::Instance().gamesData[static_cast<std::size_t>(iconIndex)];
  if (!entry.appLink.empty() && !entry.appIcon.empty()) {
    appLink = entry.appLink;
    if (iconImage) iconImage->sprite = entry.appIcon;
    engine::log("Promotion icon " + std::to_string(iconIndex) + ": " + engine::escapeForLog(entry.appName));
    HandleIcon(true);
  } else {
    HandleIcon(false);
  }
}

// A downloaded link goes through the opener's rules like any other address:
// only http and https leave the game.
void IconAd::OpenLink() { engine::openUrl(appLink); }

void IconAd::describe(engine::TypeBuilder<IconAd>& t) {
  t.setting("adIcon", &IconAd::adIcon)
      .setting("iconImage", &IconAd::iconImage)
      .setting("iconBtn", &IconAd::iconBtn)
      .setting("iconIndex", &IconAd::iconIndex)
      .setting("appLink", &IconAd::appLink)
      .operation("OpenLink", &IconAd::OpenLink);
}
