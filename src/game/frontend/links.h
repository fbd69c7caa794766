#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/data/type_builder.h"
#include "game/frontend/store_links.h"

// The menus' outside links: our other games, this game's store page (to rate
// it) and the privacy policy. Each opens its address as a whole; the game
// stays on the screen it was on.
class Links : public engine::Component {
 public:
  std::string MoreGamesLink = store_links::kMoreGames;
  std::string RateUsLink = store_links::kRateUs;
  std::string PrivacyPolicyLink = store_links::kPrivacyPolicy;

  void MoreGames();
  void RateUS();
  void PP();

  static void describe(engine::TypeBuilder<Links>& t);
};
