// Submitting a look, the opponent's draw, the timed judging and its award.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "game/progress/save_data.h"
#include "mode_fixture.h"
#include "platform/sim/ad_screen.h"

namespace contest_test {
namespace {

// Judges a finished look in every contest variant by stepping the clock to just before or after a
// judging step and reading the plates, panels, scorecard and saved coins. A test builds a mode,
// dresses it through the helpers, submits, then runs frames; the helpers read the current mode, so
// they need a build first. Expected scores come from the mode's own tables or from numbers that
// hold in all the variants.
template <class V>
class JudgingTest : public ModeFixture<V> {
 protected:
  // Dresses the four required categories with item `item`, plus the extras.
  void dressRequired(int item) {
    // The base class depends on V, so its members are found only through this->; an unqualified
    // choose would not compile here.
    for (const char* name : {"Dress", "Hair", "NeckLace", "Bangels"}) this->choose(this->categoryNamed(name), item);
  }
  // The result card against the judging: each row holds the scores the
  // judging added for that category, the rows add up to the totals the
  // judging showed, and the mark sits with the higher score.
  void expectScorecardMatchesJudging() {
    // Needs the decision to have been reached, since it compares final numbers. The score comes
    // from three places that must agree: the controller's values, the texts on the card and the
    // totals on the plates.
    auto& m = *this->mode;
    const Scorecard& card = *m.scorecard;
    ASSERT_EQ(card.playerScores.size(), static_cast<std::size_t>(ModeController<V>::kCategories));
    // An empty category shows a dash instead of a number. It is read as 0, the value the
    // controller holds for it, and std::stoi would throw on it.
    auto number = [](const std::string& s) { return s == "\u2014" ? 0 : std::stoi(s); };
    int player = 0, opponent = 0, playerMarks = 0, opponentMarks = 0;
    for (int c = 0; c < ModeController<V>::kCategories; ++c) {
      const auto& row = V::rows[c];
      SCOPED_TRACE(row.name);
      engine::Object* r = card.rows->find(row.name);
      // A missing row ends this helper only, before the null pointer is used; the calling test
      // carries on with its next statement.
      ASSERT_NE(r, nullptr);
      const std::string& p = r->find("Player")->template getComponent<engine::Text>()->text;
      const std::string& o = r->find("Opponent")->template getComponent<engine::Text>()->text;
      EXPECT_EQ(number(p), m.values[c]);
      // A category without an opponent layer must show nothing for the opponent, so 0 is expected
      // there without consulting oppoValues.
      EXPECT_EQ(number(o), row.oppLayer ? m.oppoValues[c] : 0);
      player += number(p);
      opponent += number(o);
      // Both comparisons are strict, so equal scores, including two empty cells, must light
      // neither mark.
      EXPECT_EQ(r->find("PlayerMark")->activeSelf(), number(p) > number(o));
      EXPECT_EQ(r->find("OpponentMark")->activeSelf(), number(o) > number(p));
      playerMarks += r->find("PlayerMark")->activeSelf();
      opponentMarks += r->find("OpponentMark")->activeSelf();
    }
    EXPECT_EQ(std::to_string(player), m.oppElements.playerTotal->text);
    EXPECT_EQ(std::to_string(opponent), m.oppElements.oppoTotal->text);
    EXPECT_EQ(card.playerTotal->text, m.oppElements.playerTotal->text);
    EXPECT_EQ(card.opponentTotal->text, m.oppElements.oppoTotal->text);
    EXPECT_EQ(card.tieNote->activeSelf(), player == opponent);
    // The card's own tally must equal the marks counted above, so even and empty rows count for
    // neither side.
    EXPECT_EQ(card.playerTaken, playerMarks);
    EXPECT_EQ(card.opponentTaken, opponentMarks);
  }
  // The four required categories' scores for one item, taken from the built mode's tables.
  // Anything else the player wears has to be added by the caller, as the 3500 for background item
  // 0 is in the first test.
  int requiredSum(int item) const {
    int sum = 0;
    for (const char* name : {"Dress", "Hair", "NeckLace", "Bangels"})
      sum += this->mode->scoreTables[this->categoryNamed(name)][item];
    return sum;
  }
};
// Each TYPED_TEST below runs once per type in Variants, so a literal score or time written in one
// has to hold for all of them.
TYPED_TEST_SUITE(JudgingTest, Variants);

TYPED_TEST(JudgingTest, TheBestLookWinsTwoThousandCoins) {
  auto& m = this->build();
  SaveData::Instance().Coins = 100;
  this->dressRequired(14);  // nothing the opponent draws can beat these
  this->choose(this->categoryNamed("BackGround"), 0);
  m.Submit();
  // Nothing has run since Submit, so these checks cover what it does at once, before the first
  // frame of judging.
  EXPECT_FALSE(m.topBar->activeSelf() || m.uIElements.aLLScrollers->activeSelf() || m.sheIsReady->activeSelf());
  EXPECT_TRUE(m.JudgementPanel->activeSelf());
  EXPECT_TRUE(m.OpponentMover->object().activeSelf());
  EXPECT_EQ(m.CharactorMover->object().localScale, (engine::Vec3{-1, 1, 1}));
  // The level count has already gone up here, before any verdict, so it does not wait for the
  // result.
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);
  // Only the categories the player filled are styled for the opponent.
  for (int c = 0; c < ModeController<TypeParam>::kCategories; ++c) {
    const auto& row = TypeParam::rows[c];
    // Categories with no opponent layer, such as the background, have nothing to style and are
    // skipped.
    if (!row.oppLayer) continue;
    EXPECT_EQ((m.oppElements.*(row.oppLayer))->object().activeSelf(), m.values[c] > 1) << row.name;
    EXPECT_EQ(m.oppoValues[c] > 0, m.values[c] > 1) << row.name;
  }
  // Checks sit 0.05 s past a step so that frame rounding cannot put them on the wrong side. The
  // player's last addition comes at 7 s, and the opponent's total is complete by the next check at
  // 8.05 s.
  this->run(7.05);
  EXPECT_EQ(m.oppElements.playerTotal->text, std::to_string(this->requiredSum(14) + 3500));
  this->run(1.0);
  int opponent = 0;
  for (int v : m.oppoValues) opponent += v;
  EXPECT_EQ(m.oppElements.oppoTotal->text, std::to_string(opponent));
  this->run(6.3);  // 14.35 s: the result
  EXPECT_TRUE(m.Confetti->activeSelf() && m.WinerPanel->activeSelf() && m.decisionPanel->activeSelf());
  EXPECT_FALSE(m.LoserPanel->activeSelf() || m.JudgementPanel->activeSelf());
  this->run(4.5);
  // The 100 coins held before plus the 2000 for a win. The save file is checked as well below,
  // because the record in memory would look right even if nothing had been written.
  EXPECT_EQ(SaveData::Instance().Coins, 2100);
  EXPECT_TRUE(m.LevelComplete->activeSelf());
  EXPECT_TRUE(m.LevelComplete->child(0)->activeSelf());
  EXPECT_FALSE(m.LevelComplete->child(1)->activeSelf());
  EXPECT_FALSE(m.decisionPanel->child(0)->activeSelf());
  EXPECT_NE(this->saveBytes().find("\"Coins\": 2100"), std::string::npos);
  EXPECT_NE(this->saveBytes().find("\"LevelsUnlocked\": 2"), std::string::npos);
  EXPECT_EQ(m.CharactorMover->object().localPosition, (engine::Vec3{0, -150, 0}));
  EXPECT_EQ(m.OpponentMover->object().localScale, (engine::Vec3{0.5f, 0.5f, 0.5f}));
}

TYPED_TEST(JudgingTest, ATieGoesToThePlayer) {
  auto& m = this->build(1);  // one item per strip: the opponent draws what the player wears
  this->dressRequired(0);
  m.Submit();
  this->run(14.35);
  EXPECT_EQ(m.oppElements.playerTotal->text, m.oppElements.oppoTotal->text);
  EXPECT_TRUE(m.WinerPanel->activeSelf() && m.Confetti->activeSelf());
  this->expectScorecardMatchesJudging();
  // Starting from no coins, the full 2000 shows that a tie is paid as a win and not just displayed
  // as one.
  this->run(2);
  EXPECT_EQ(SaveData::Instance().Coins, 2000);
}

TYPED_TEST(JudgingTest, ALossPaysThreeHundredWithoutConfetti) {
  auto& m = this->build();
  this->dressRequired(0);  // the lowest scores: with seed 1 the opponent draws higher
  m.Submit();
  this->run(14.35);
  EXPECT_LT(std::stoi(m.oppElements.playerTotal->text), std::stoi(m.oppElements.oppoTotal->text));
  EXPECT_TRUE(m.LoserPanel->activeSelf() && m.decisionPanel->activeSelf());
  EXPECT_FALSE(m.WinerPanel->activeSelf() || m.Confetti->activeSelf());
  this->expectScorecardMatchesJudging();
  this->run(2);
  EXPECT_EQ(SaveData::Instance().Coins, 300);
  EXPECT_TRUE(m.LevelComplete->activeSelf());
  // A loss shows the second child of the panel, where a win shows the first.
  EXPECT_TRUE(m.LevelComplete->child(1)->activeSelf());
  EXPECT_FALSE(m.decisionPanel->child(0)->activeSelf());
  EXPECT_NE(this->saveBytes().find("\"Coins\": 300"), std::string::npos);  // the counter's own save
}

TYPED_TEST(JudgingTest, TheScorecardShowsTheJudgingsOwnNumbersForEveryCategory) {
  auto& m = this->build();
  this->dressRequired(14);
  // The fifth category is Blush in FashionSagaMode, Lipstick elsewhere; the
  // background counts for the player alone.
  const char* fifth = std::is_same_v<TypeParam, FashionSagaVariant> ? "Blush" : "Lipstick";
  // Chosen by position because the name at position 4 differs between variants. Item 14 must score
  // 3980 under either name, as checked below.
  this->choose(4, 14);
  this->choose(this->categoryNamed("BackGround"), 2);
  m.Submit();
  // The decision falls at 11 s, when the card has its final numbers.
  this->run(11.05);  // the decision
  this->expectScorecardMatchesJudging();
  engine::Object* row = m.scorecard->rows->find(fifth);
  EXPECT_EQ(row->find("Player")->template getComponent<engine::Text>()->text, "3980");
  engine::Object* bg = m.scorecard->rows->find("BackGround");
  EXPECT_EQ(bg->find("Player")->template getComponent<engine::Text>()->text, "3600");
  EXPECT_EQ(bg->find("Opponent")->template getComponent<engine::Text>()->text, "\u2014");
  EXPECT_TRUE(bg->find("PlayerMark")->activeSelf());
  // A category nobody filled is nobody's.
  engine::Object* shoes = m.scorecard->rows->find("Shoes");
  EXPECT_EQ(shoes->find("Player")->template getComponent<engine::Text>()->text, "\u2014");
  EXPECT_FALSE(shoes->find("PlayerMark")->activeSelf() || shoes->find("OpponentMark")->activeSelf());
}

TEST(ScorecardTaker, TheHigherScoreTakesTheCategory) {
  using contest::Taker;
  // An absent opponent score means the category is not contested: 3600 against nothing goes to the
  // player, and 0 against nothing to nobody. Two zeros are also nobody's, while 5150 against 5150
  // is even.
  struct Case {
    int player;
    std::optional<int> opponent;
    Taker taker;
  } cases[] = {
      {9200, 9100, Taker::Player}, {8200, 9000, Taker::Opponent}, {5150, 5150, Taker::Even},
      {0, 0, Taker::Nobody},       {3600, std::nullopt, Taker::Player}, {0, std::nullopt, Taker::Nobody},
  };
  // The -1 only stands for an absent opponent in the failure message; takerOf receives the empty
  // optional itself.
  for (const Case& c : cases)
    EXPECT_EQ(contest::takerOf({"X", c.player, c.opponent}), c.taker) << c.player << " vs " << c.opponent.value_or(-1);
}

TYPED_TEST(JudgingTest, TotalsGrowInTheirOrderAndEmptyCategoriesAddNothing) {
  auto& m = this->build();
  this->dressRequired(0);
  this->choose(this->categoryNamed("Shoes"), 0);
  m.Submit();
  const double submitted = this->engine.clock().time;
  struct Check {
    double at;
    int player;  // -1: not yet shown
  };
  const int dress = 9100, shoes = 2000, hair = 8200;
  // The totals run 9100, 11100, 19300, still 19300 at 5.05 s, then 31450. The unchanged one shows
  // that the steps for unfilled categories in between add nothing.
  for (Check c : {Check{0.95, -1}, Check{1.05, dress}, Check{1.55, dress + shoes},
                  Check{2.05, dress + shoes + hair}, Check{5.05, dress + shoes + hair},
                  Check{7.05, dress + shoes + hair + 7000 + 5150}}) {
    // Each wait is worked out from the submit time and the current clock, so frame rounding in one
    // run does not build up over the later checks.
    this->run(submitted + c.at - this->engine.clock().time);
    SCOPED_TRACE(c.at);
    EXPECT_EQ(m.oppElements.playerTotal->text, c.player < 0 ? "" : std::to_string(c.player));
  }
}

// The interstitial asked for at submit covers the screen from the end of its
// notice until its close; a phone pauses the game meanwhile, so every step of
// the judging comes at its time counted in game time with the ad's time left
// out, and no plate changes behind the ad.
TYPED_TEST(JudgingTest, AFullScreenAdHoldsTheJudgingUntilItCloses) {
  auto& m = this->build();
  this->dressRequired(0);
  this->choose(this->categoryNamed("Shoes"), 0);
  this->ads.interstitial = true;
  // The fixture's ad only reports that it was shown; this hook puts up a real full-screen ad,
  // which is what holds the game.
  this->ads.onInterstitialShown = [] {
    engine::FullScreenAd ad;
    ad.network = "Test";
    ad.format = "Interstitial";
    engine::AdScreen::current().showFullScreen(std::move(ad));
  };
  constexpr double kAdSeconds = 5;
  m.Submit();
  const double submitted = this->engine.clock().time;
  const int dress = 9100, shoes = 2000, hair = 8200;
  struct Check {
    double at;  // game seconds after the submit
    int player;  // -1: not yet shown
  } checks[] = {{0.95, -1}, {1.05, dress}, {1.55, dress + shoes}, {2.05, dress + shoes + hair},
                {5.05, dress + shoes + hair}, {7.05, dress + shoes + hair + 7000 + 5150}};
  std::size_t next = 0;
  double adShown = 0;
  bool adSeen = false;
  // The frame limit ends the loop even if the clock never moves on; the count of checks after the
  // loop then fails the test.
  for (int f = 0; f < 20 * 60 && next < std::size(checks); ++f) {
    engine::AdScreen* screen = engine::AdScreen::find();
    const bool upBefore = screen && screen->fullScreenUp();
    const std::string before = m.oppElements.playerTotal->text;
    this->engine.frame(kStep);
    // A frame counts as covered if the ad was up at its start or came up during it. In the second
    // case screen is looked up again first, because it may have been null or out of date before
    // the frame; either way it is valid for the close below.
    const bool up = upBefore || (screen = engine::AdScreen::find(), screen && screen->fullScreenUp());
    if (up) {
      adSeen = true;
      EXPECT_EQ(m.oppElements.playerTotal->text, before) << "a plate changed behind the ad, frame " << f;
      // Counted in frames, not read from the game clock, because that clock stands still while the
      // ad is up and the ad would never be closed.
      adShown += kStep;
      if (adShown >= kAdSeconds) screen->close();
    }
    const double at = this->engine.clock().time - submitted;
    // The small allowance keeps a sum of frame steps that lands just under the mark from being
    // taken as one frame early.
    if (at + 1e-9 >= checks[next].at) {
      SCOPED_TRACE(checks[next].at);
      EXPECT_EQ(m.oppElements.playerTotal->text, checks[next].player < 0 ? "" : std::to_string(checks[next].player));
      ++next;
    }
  }
  EXPECT_TRUE(adSeen);
  // Without this, checks that were never reached would pass unnoticed.
  EXPECT_EQ(next, std::size(checks));
  EXPECT_EQ(this->ads.interstitialsShown, 1);
}

TYPED_TEST(JudgingTest, ThePlatesCountUpToEachTotalAndTheDeskFillsInEachScoreAsItIsAdded) {
  auto& m = this->build();
  this->dressRequired(0);
  this->choose(this->categoryNamed("Shoes"), 0);
  m.Submit();
  const double submitted = this->engine.clock().time;
  auto cell = [&](const char* category) {
    return m.liveScores->rows->find(category)->find("Player")->template getComponent<engine::Text>()->text;
  };
  // The plate is blank before the first addition, which counts as 0 here. This is the running
  // number, while playerTotal holds the finished total from the moment of the step.
  auto count = [&] { return m.playerCount->text.empty() ? 0 : std::stoi(m.playerCount->text); };
  struct Add {
    double at;
    const char* category;  // one the step adds
    int score;             // what that category adds
    int total;             // the player's total after the step
  };
  const int dress = 9100, shoes = 2000, hair = 8200, accessories = 7000 + 5150;
  int before = 0;
  // Each pass looks 0.05 s before its step, then 0.05, 0.2 and 0.4 s after it. With steps half a
  // second apart, the last look still comes before the next pass begins at 0.45 s. The 7 s step
  // adds necklace and bangles together, so the total rises by 12150 though the bangles cell shows
  // 5150.
  for (Add a : {Add{1.0, "Dress", dress, dress}, Add{1.5, "Shoes", shoes, dress + shoes},
                Add{2.0, "Hair", hair, dress + shoes + hair},
                Add{7.0, "Bangels", 5150, dress + shoes + hair + accessories}}) {
    SCOPED_TRACE(a.category);
    this->run(submitted + a.at - 0.05 - this->engine.clock().time);
    EXPECT_EQ(cell(a.category), "");
    EXPECT_EQ(count(), before);
    this->run(0.1);
    EXPECT_EQ(cell(a.category), std::to_string(a.score));
    this->run(0.15);  // counting: past the last total, short of the new one
    EXPECT_GT(count(), before);
    EXPECT_LT(count(), a.total);
    this->run(0.2);  // the plate has reached the total its label shows
    EXPECT_EQ(count(), a.total);
    EXPECT_EQ(m.playerCount->text, m.oppElements.playerTotal->text);
    before = a.total;
  }
  // The opponent's total is set by 8.05 s, and its plate gets time to finish counting up to it.
  this->run(submitted + 8.45 - this->engine.clock().time);
  EXPECT_EQ(m.opponentCount->text, m.oppElements.oppoTotal->text);
}

TYPED_TEST(JudgingTest, TheVerdictCrownsTheWinnerAndTheRaysShineOnlyOnAWin) {
  struct Case {
    int item;  // worn in the four required categories
    bool won;  // with seed 1
  };
  for (Case c : {Case{14, true}, Case{0, false}}) {
    SCOPED_TRACE(c.item);
    auto& m = this->build();
    this->dressRequired(c.item);
    m.Submit();
    // Looks on both sides of the decision at 11 s, so a crown shown early fails as surely as one
    // that is missing.
    this->run(10.95);
    EXPECT_FALSE(m.playerCrown->activeSelf() || m.opponentCrown->activeSelf());
    this->run(0.1);  // the decision
    EXPECT_EQ(m.playerCrown->activeSelf(), c.won);
    EXPECT_EQ(m.opponentCrown->activeSelf(), !c.won);
    this->run(3.2);  // 14.25 s: the result is about to show
    // Even for the winning look the rays stay hidden until the result itself, though the crown has
    // been up for over three seconds.
    EXPECT_FALSE(m.winnerRays->activeSelf());
    this->run(0.1);
    EXPECT_EQ(m.winnerRays->activeSelf(), c.won);
    EXPECT_EQ(m.WinerPanel->activeSelf(), c.won);
    // Lets the award play out before the next case builds its mode.
    this->run(5);
  }
}

TYPED_TEST(JudgingTest, WithoutACoinCounterNothingIsCredited) {
  auto& m = this->build(1);
  // Removed before Submit, so the whole judging runs without a counter. The single-item build
  // makes the contest a tie, which would otherwise pay 2000, so a balance of 0 really means
  // nothing was credited.
  engine::destroy(m.coinsAdder->object());
  this->dressRequired(0);
  m.Submit();
  this->run(20);
  EXPECT_EQ(SaveData::Instance().Coins, 0);
  // The skipped award must be reported exactly once, not on every frame of the 20 seconds.
  EXPECT_EQ(this->logLinesContaining("is not credited"), 1);
}

}  // namespace
}  // namespace contest_test
