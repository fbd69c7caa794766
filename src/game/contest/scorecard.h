#pragma once

// The card on the result screen that says why the look won or lost: for each
// category of the mode, the score the judging added for the player and for
// the opponent, side by side, with a mark on the side that took it. It only
// shows what the judging hands it; it decides nothing.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "platform/ui/text.h"

namespace contest {

// One category as the judging added it.
struct ScoreLine {
  std::string category;  // the name in the mode's category enumeration
  int player = 0;
  // None for a category judged for the player alone (the background).
  std::optional<int> opponent;
};

enum class Taker { Nobody, Player, Opponent, Even };
// Who took the category: the higher score; nothing added on either side is
// nobody's, and equal scores are even.
Taker takerOf(const ScoreLine& line);

}  // namespace contest

class Scorecard : public engine::Component {
 public:
  // --- settings ---
  // One child per category, named as in the mode's enumeration ("Dress",
  // "Blush", ...); each has the texts "Player" and "Opponent" and the marks
  // "PlayerMark" and "OpponentMark".
  engine::Ref<engine::Object> rows;
  engine::Ref<engine::Text> playerTotal, opponentTotal;
  // Shown when the totals are equal: a tie goes to the player.
  engine::Ref<engine::Object> tieNote;
  // The score of the side that took a category, and every other score.
  engine::Color playerColor{200, 48, 111, 255}, opponentColor{90, 52, 150, 255}, plainColor{150, 120, 140, 255};

  // --- what the card shows (for dump and scripts) ---
  std::vector<int> playerScores, opponentScores;  // in the order of show()'s lines
  int playerTaken = 0, opponentTaken = 0;

  // Fills in one side of one category as the judging adds it, leaving the
  // rest as it is (the stage's card during the judging).
  void reveal(const std::string& category, bool player, int score);
  // Fills the card from the judging's own numbers and totals.
  void show(const std::vector<contest::ScoreLine>& lines, int playerSum, int opponentSum);

  static void describe(engine::TypeBuilder<Scorecard>& t);
};
