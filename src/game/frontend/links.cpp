/*
 * Hands each link setting unchanged to the platform's URL opener. describe() offers the links as
 * settings and the methods as operations, so a scene can replace the defaults.
 */
#include "game/frontend/links.h"

#include "platform/services/url_opener.h"

void Links::MoreGames() {
  engine::openUrl(MoreGamesLink);
}

void Links::RateUS() {
  engine::openUrl(RateUsLink);
}

void Links::PP() {
  engine::openUrl(PrivacyPolicyLink);
}

void Links::describe(engine::TypeBuilder<Links>& t) {
  t.setting("MoreGamesLink", &Links::MoreGamesLink)
      .setting("RateUsLink", &Links::RateUsLink)
      .setting("PrivacyPolicyLink", &Links::PrivacyPolicyLink)
      .operation("MoreGames", &Links::MoreGames)
      .operation("RateUS", &Links::RateUS)
      .operation("PP", &Links::PP);
}
