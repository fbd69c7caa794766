/*
 * Turns judged scores into texts, colours and marks on the children of a rows object. show()
 * rewrites the card: it resets the public lists and counts, asks takerOf() about each line, then
 * styles the row of that name and prints the totals it was handed. reveal() writes a single text
 * and leaves lists, counts, marks and totals alone. In both, a category without a row is logged
 * and skipped.
 */
#include "game/contest/scorecard.h"

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace contest {

Taker takerOf(const ScoreLine& line) {
  const int opponent = line.opponent.value_or(0);
  // Must come before the equality test: 0 against 0 would otherwise be Even and light up both
  // sides.
  if (line.player == 0 && opponent == 0) return Taker::Nobody;
  if (line.player == opponent) return Taker::Even;
  return line.player > opponent ? Taker::Player : Taker::Opponent;
}

}  // namespace contest

namespace {

// An empty category shows a dash rather than a 0 the judging never added.
std::string shown(int score) { return score > 0 ? std::to_string(score) : "\u2014"; }

// A missing child or Text is passed over silently, so a row may leave out a side.
void setText(engine::Object& row, const char* name, const std::string& value, engine::Color color) {
  engine::Object* o = row.find(name);
  auto* t = o ? o->getComponent<engine::Text>() : nullptr;
  if (!t) return;
  t->text = value;
  t->color = color;
}

void setMark(engine::Object& row, const char* name, bool on) {
  if (engine::Object* o = row.find(name)) o->setActive(on);
}

}  // namespace

void Scorecard::reveal(const std::string& category, bool player, int score) {
  engine::Object* row = rows ? rows->find(category) : nullptr;
  if (!row) {
    engine::log("Scorecard '" + object().path() + "' has no row '" + category +
                "'; add a child of that name under its rows.");
    return;
  }
  // The side's own colour is used here because the other score may not be known yet; show()
  // settles it.
  setText(*row, player ? "Player" : "Opponent", shown(score), player ? playerColor : opponentColor);
}

void Scorecard::show(const std::vector<contest::ScoreLine>& lines, int playerSum, int opponentSum) {
  using contest::Taker;
  playerScores.clear();
  opponentScores.clear();
  playerTaken = opponentTaken = 0;
  for (const contest::ScoreLine& line : lines) {
    // Recorded before the row lookup, so lists and counts also cover lines without a row. A
    // missing opponent is stored as 0, which keeps both lists at matching indexes.
    playerScores.push_back(line.player);
    opponentScores.push_back(line.opponent.value_or(0));
    const Taker taker = contest::takerOf(line);
    if (taker == Taker::Player) ++playerTaken;
    if (taker == Taker::Opponent) ++opponentTaken;
    engine::Object* row = rows ? rows->find(line.category) : nullptr;
    if (!row) {
      engine::log("Scorecard '" + object().path() + "' has no row '" + line.category +
                  "'; add a child of that name under its rows.");
      continue;
    }
    // With 40 against 40 both texts take their side's colour, yet neither mark is switched on.
    const bool even = taker == Taker::Even;
    setText(*row, "Player", shown(line.player),
            taker == Taker::Player || even ? playerColor : plainColor);
    setText(*row, "Opponent", line.opponent ? shown(*line.opponent) : "\u2014",
            taker == Taker::Opponent || even ? opponentColor : plainColor);
    setMark(*row, "PlayerMark", taker == Taker::Player);
    setMark(*row, "OpponentMark", taker == Taker::Opponent);
  }
  if (playerTotal) playerTotal->text = std::to_string(playerSum);
  if (opponentTotal) opponentTotal->text = std::to_string(opponentSum);
  // Compares totals, not categories taken: 120 to 120 shows the note even at 3 to 1.
  if (tieNote) tieNote->setActive(playerSum == opponentSum);
}

void Scorecard::describe(engine::TypeBuilder<Scorecard>& t) {
  t.setting("rows", &Scorecard::rows)
      .setting("playerTotal", &Scorecard::playerTotal)
      .setting("opponentTotal", &Scorecard::opponentTotal)
      .setting("tieNote", &Scorecard::tieNote)
      .setting("playerColor", &Scorecard::playerColor)
      .setting("opponentColor", &Scorecard::opponentColor)
      .setting("plainColor", &Scorecard::plainColor);
  t.field("playerScores", &Scorecard::playerScores)
      .field("opponentScores", &Scorecard::opponentScores)
      .field("playerTaken", &Scorecard::playerTaken)
      .field("opponentTaken", &Scorecard::opponentTaken);
}
