#pragma once

#include <string>

#include "game/lookbook/lookbook.h"

namespace lookbook_test {

// A look as a judged contest keeps it: a dress on the model, a background, and
// the player's total against an opponent's 30000.
inline lookbook::Look sampleLook(const std::string& mode, int playerTotal) {
  lookbook::Look look;
  look.mode = mode;
  look.date = lookbook::utcDate(1766453400);
  look.items = {{"Dress", 1}, {"Hair", 0}};
  look.layers = {{"Body", "model/body_a"}, {"Dress", "wardrobe/BridalFashiomMode/Dress_01"}};
  look.background = "wardrobe/BridalFashiomMode/BackGround_02";
  look.playerTotal = playerTotal;
  look.opponentTotal = 30000;
  look.result = lookbook::resultOf(playerTotal, 30000);
  return look;
}

}  // namespace lookbook_test
