/*
 * Assembles a complete contest scene in code for a mode variant V and drives it as a player would.
 * SetUp registers the component types and starts silent audio; build() then fills the controller's
 * references, adds the categories and items row by row, hands the tree to the engine and runs a
 * frame. The pressing, sound and lookup helpers work through `mode`, which is null until build()
 * has run. A test that wants locked items must set `author` before build(), since it is consulted
 * while the strips are made.
 */
#pragma once

// A contest mode built in code from its own row table: every category gets a
// category button, a strip of items, a layer on each model and a picture
// array, so one fixture serves all four variants.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../progress/progress_fixture.h"
#include "game/ads/fake_ads.h"
#include "game/contest/mode_controller.h"
#include "game/contest/wardrobe_file.h"
#include "game/game_components.h"
#include "platform/core/engine.h"
#include "platform/media/audio.h"
#include "platform/media/particles.h"
#include "platform/platform_components.h"
#include "platform/services/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace contest_test {

constexpr double kStep = 1.0 / 60.0;

using ads_test::FakeAds;

// How an item of the fixture is authored: locked, and how it unlocks.
struct Authoring {
  // The defaults describe an open item, so Authoring{} means nothing to unlock. An item sold for
  // 300 coins is {.locked = true, .coins = true, .price = 300}.
  bool locked = false;
  bool video = false;
  bool coins = false;
  // Copied to the item's requiredCoins whether or not `coins` is set.
  int price = 0;
};

// V must supply `rows`, whose entries carry a name and member pointers for the strip, the player's
// layer and the opponent's layer, and `controllerName`, which picks the wardrobe file.
template <class V>
class ModeFixture : public progress_test::ProgressTest {
 protected:
  using Mode = ModeController<V>;

  void SetUp() override {
    ProgressTest::SetUp();
    engine::registerPlatformComponents();
    runway::registerGameComponents();
    // The Null backend keeps the record of played clips that playedCount() reads.
    engine::initAudio(engine::AudioBackend::Null, RUNWAY_TEST_CONTENT);
    // A fixed seed makes the engine's random draws repeat from run to run.
    engine::random().seed(1);
  }
  void TearDown() override {
    ProgressTest::TearDown();
  }

  // Builds the mode with `items` items per strip and starts it (one frame).
  Mode& build(int items = 15) {
    // The tree is held by this pointer until it goes to the engine. Passing on ownership doesn't
    // move the object itself, so `mode` and `m` stay valid afterwards.
    auto root = std::make_unique<engine::Object>("Mode");
    mode = &root->addComponent<Mode>();
    Mode& m = *mode;
    // Panels hang directly under the root and start inactive. Those that hold texts or images must
    // be made before their contents, because the lines below dereference them.
    auto panel = [&](const char* name) {
      engine::Object* o = root->createChild(name);
      o->setActive(false);
      return engine::Ref<engine::Object>(o);
    };
    auto text = [&](engine::Object& parent, const char* name) {
      return engine::Ref<engine::Text>(&parent.createChild(name)->template addComponent<engine::Text>());
    };
    m.AdPenl = panel("AdPenl");
    // Made without panel(), so the bar starts active, unlike the panels around it.
    m.topBar = root->createChild("TopBar");
    m.JudgementPanel = panel("Judgement");
    m.sheIsReady = panel("Ready");
    m.needMoreCoins = panel("NeedMoreCoins");
    m.needCoinsTitle = text(*m.needMoreCoins, "Title");
    m.needCoinsMessage = text(*m.needMoreCoins, "Message");
    m.videoNotAvalible = panel("NoVideo");
    m.videoPanel = panel("VideoPanel");
    m.coinPanel = panel("CoinPanel");
    m.decisionPanel = panel("Decision");
    m.decisionPanel->createChild("Banner");
    m.WinerPanel = panel("Winner");
    m.LoserPanel = panel("Loser");
    m.LevelComplete = panel("LevelComplete");
    // The two result texts start in opposite states: this one is off, while LoseText keeps its own
    // active flag.
    m.LevelComplete->createChild("WinText")->setActive(false);
    m.LevelComplete->createChild("LoseText");
    m.LoadingPanel = panel("Loading");
    m.fillBar = &m.LoadingPanel->createChild("Bar")->template addComponent<engine::Image>();
    m.Confetti = panel("Confetti");
    m.scorePartical = panel("BurstTemplate");
    auto& trail = m.scorePartical->template addComponent<engine::ParticleEffect>();
    trail.lifetime = 0.5f;
    m.TotalCoins = text(*m.topBar, "Coins");
    m.totalScore = text(*m.topBar, "Score");
    // Set before the tree enters the scene, so the burst is already marked not to start by itself
    // when the first frame runs.
    m.totalScore->object().createChild("Burst")->template addComponent<engine::ParticleEffect>().playOnAwake = false;
    m.PlayerName = text(*m.topBar, "PlayerName");
    m.OpponentName = text(*m.topBar, "OpponentName");
    m.playerIcon = &m.topBar->createChild("PlayerIcon")->template addComponent<engine::Image>();
    m.BotIcon = &m.topBar->createChild("BotIcon")->template addComponent<engine::Image>();
    m.botSprites = {"avatar_0", "avatar_1", "avatar_2"};
    m.oppElements.playerTotal = text(*m.JudgementPanel, "PlayerTotal");
    m.oppElements.oppoTotal = text(*m.JudgementPanel, "OppoTotal");
    m.oppElements.videoScore = text(*m.videoPanel, "Score");
    m.oppElements.CoinScore = text(*m.coinPanel, "Score");
    m.oppElements.requirdCoins = text(*m.coinPanel, "Price");
    m.uIElements.videoSlotItem = &m.videoPanel->createChild("Item")->template addComponent<engine::Image>();
    m.uIElements.coinslotItem = &m.coinPanel->createChild("Item")->template addComponent<engine::Image>();
    m.selectionSelectedSprite = "frame_on";
    m.selectionDefaultSprite = "frame_off";
    m.CatagorySelectedSprites = "cat_on";
    m.CatagoryDefaultSprites = "cat_off";

    engine::Object* counter = root->createChild("Counter");
    m.coinsAdder = &counter->template addComponent<CoinsAdder>();
    m.coinsAdder->coins = text(*counter, "Shown");

    engine::Object* player = root->createChild("Player");
    m.CharactorMover = &player->template addComponent<engine::MRS_Manager>();
    // The opponent starts hidden while the player stays active. Both pointers are used again in
    // the category loop, which adds the clothing layers.
    engine::Object* opponent = root->createChild("Opponent");
    opponent->setActive(false);
    m.OpponentMover = &opponent->template addComponent<engine::MRS_Manager>();

    // The result card: a row per category with both scores and both marks.
    engine::Object* card = m.LevelComplete->createChild("Scorecard");
    m.scorecard = &card->template addComponent<Scorecard>();
    m.scorecard->rows = card->createChild("Rows");
    m.scorecard->playerTotal = text(*card, "PlayerTotal");
    m.scorecard->opponentTotal = text(*card, "OpponentTotal");
    m.scorecard->tieNote = card->createChild("Tie");
    // The cells are tied to their row by child name alone; no reference to them is stored here.
    for (const auto& row : V::rows) {
      engine::Object* r = m.scorecard->rows->createChild(row.name);
      text(*r, "Player");
      text(*r, "Opponent");
      r->createChild("PlayerMark");
      r->createChild("OpponentMark");
    }

    // The judging stage: the desk's live card, the plates' counts, the
    // crowns, the winner's rays.
    engine::Object* live = m.JudgementPanel->createChild("LiveScores");
    // A second Scorecard, given just its rows: unlike the result card, it gets no totals, tie note
    // or marks.
    m.liveScores = &live->template addComponent<Scorecard>();
    m.liveScores->rows = live->createChild("Rows");
    for (const auto& row : V::rows) {
      engine::Object* r = m.liveScores->rows->createChild(row.name);
      text(*r, "Player");
      text(*r, "Opponent");
    }
    m.playerCount = text(*m.JudgementPanel, "PlayerCount");
    m.opponentCount = text(*m.JudgementPanel, "OpponentCount");
    m.playerCrown = panel("PlayerCrown");
    m.opponentCrown = panel("OpponentCrown");
    m.winnerRays = panel("WinnerRays");
    m.coinsGain = text(*m.topBar, "CoinsGain");
    m.coinsGain->object().setActive(false);

    // The scores a contest scene gets from its wardrobe file: the shipped ones.
    m.scoreTables = shippedScores();

    engine::Object* cats = root->createChild("Categories");
    m.uIElements.categoryScroller = cats;
    engine::Object* strips = root->createChild("Strips");
    m.uIElements.aLLScrollers = strips;
    // The row index is the category number throughout: it selects the sprites, is passed to
    // `author`, and is what choose() and item() take.
    for (int c = 0; c < Mode::kCategories; ++c) {
      const auto& row = V::rows[c];
      engine::Object* cat = cats->createChild(row.name);
      auto& catInfo = cat->template addComponent<ItemInfo>();
      cat->template addComponent<engine::Image>();
      catInfo.itemBtn = &cat->template addComponent<engine::Button>();
      engine::Object* tick = cat->createChild("Tick");
      tick->setActive(false);
      catInfo.TickIcon = &tick->template addComponent<engine::Image>();

      engine::Object* strip = strips->createChild(row.name);
      // The row's member pointer says which strip field to fill, so variants with different fields
      // share this loop.
      m.uIElements.*(row.strip) = strip;
      for (int i = 0; i < items; ++i) {
        engine::Object* b = strip->createChild(std::string(row.name) + std::to_string(i));
        auto& info = b->template addComponent<ItemInfo>();
        b->template addComponent<engine::Image>();
        info.itemBtn = &b->template addComponent<engine::Button>();
        info.itemIcon = &b->createChild("Icon")->template addComponent<engine::Image>();
        info.LockIcon = b->createChild("Lock");
        info.VideoSlot = b->createChild("Video");
        info.coinSlot = b->createChild("Coin");
        info.ItemScore = text(*b, "Score");
        // Calling an empty std::function throws, so without an author the item falls back to the
        // open default.
        const Authoring a = author ? author(c, i) : Authoring{};
        info.isLocked = a.locked;
        info.videoUnlock = a.video;
        info.coinsUnlock = a.coins;
        info.requiredCoins = a.price;
        // Pushed in the same order as the strip's children, which keeps picture i in step with
        // item i.
        m.sprites[c].push_back(std::string(row.name) + "_" + std::to_string(i));
      }
      auto layer = [&](engine::Object& model) {
        engine::Object* o = model.createChild(row.name);
        o->setActive(false);
        o->createChild("Glow")->setActive(false);
        return engine::Ref<engine::Image>(&o->template addComponent<engine::Image>());
      };
      m.uIElements.*(row.layer) = layer(*player);
      // A row may have no opponent layer; its member pointer is then null and must not be applied.
      if (row.oppLayer) m.oppElements.*(row.oppLayer) = layer(*opponent);
    }
    // Comes last because the first frame should find the references and strips in place. `root` is
    // empty after the move.
    engine.addToScene(std::move(root));
    engine.frame(kStep);
    return m;
  }

  // Each category's scores as the mode's shipped wardrobe file gives them.
  static std::array<contest::ScoreTable, Mode::kCategories> shippedScores() {
    // Names are gathered in row order, and the result is read back by the same index, so w[c] has
    // to match row c.
    std::vector<std::string> names;
    for (const auto& row : V::rows) names.emplace_back(row.name);
    const contest::Wardrobe w = contest::loadWardrobeFile(
        std::filesystem::path(RUNWAY_TEST_CONTENT) / "wardrobe" / (std::string(V::controllerName) + ".json"), names,
        std::tuple_size_v<contest::ScoreTable>);
    // Value-initialised, so entries past the end of a category's list in the file stay zero.
    std::array<contest::ScoreTable, Mode::kCategories> tables{};
    // Relies on w having an entry for each table and on no category being longer than a
    // ScoreTable.
    for (std::size_t c = 0; c < tables.size(); ++c)
      for (std::size_t i = 0; i < w[c].second.size(); ++i) tables[c][i] = w[c].second[i].score;
    return tables;
  }

  // Gives the built mode its sounds, as the scenes do, so a test can read
  // what played from the silent output's record.
  void withSounds() {
    // Requires build() first, as the sources are attached under the mode's own object.
    Mode& m = *mode;
    engine::Object* sounds = m.object().createChild("Sounds");
    auto sound = [&](const char* clip) {
      return engine::Ref<engine::SoundSource>(&sounds->createChild(clip)->template addComponent<engine::SoundSource>());
    };
    // The first entry spells out std::pair to fix the element type; the braced ones convert to it.
    for (auto [field, clip] : {std::pair{&Mode::itemSelectSFX, "item_select"}, {&Mode::purchaseSFX, "purchase"},
                               {&Mode::CategorySFX, "category_switch"}, {&Mode::winSFX, "win"},
                               {&Mode::LoseSFX, "lose"}, {&Mode::itemUnlockSFX, "item_unlock"},
                               {&Mode::scoreTickSFX, "score_tick"}}) {
      m.*field = sound(clip);
      (m.*field)->clip = clip;
    }
  }
  // How many times the clip has played since the output started.
  static int playedCount(const std::string& clip) {
    // The comparison adds 1 for a match and 0 otherwise. To count the plays of one action, take
    // the difference between the values before and after it.
    int n = 0;
    for (const auto& p : engine::nullAudio()->played()) n += p.clip == clip;
    return n;
  }

  // Presses a category button, then an item button, as a player would.
  void choose(int category, int item) {
    // Both presses happen with no frame between them, so call run() afterwards for anything that
    // needs time to pass. Neither index is checked.
    mode->catList[category]->itemBtn->press();
    mode->lists[category][item]->itemBtn->press();
  }
  void run(double seconds) { engine.runFor(seconds, kStep); }
  // The reference points into the live mode and must not be used after the mode is destroyed.
  ItemInfo& item(int category, int i) { return *mode->lists[category][i]; }
  template <class E>
  static int cat(E e) { return static_cast<int>(e); }
  // Gives the index of the first row with exactly this name, or -1 if the variant has none; check
  // for -1 before passing the result to choose() or item().
  static int categoryNamed(std::string_view name) {
    for (int c = 0; c < Mode::kCategories; ++c)
      if (name == V::rows[c].name) return c;
    return -1;
  }
  int required(int c) const { return mode->values[c]; }

  // Declared first, so it is destroyed after the fake ads and the author function.
  engine::Engine engine;
  ads_test::ScopedFakeAds fakeAds;
  // Bound to a member of fakeAds, which therefore has to be declared above it.
  FakeAds& ads = fakeAds.ads;
  // Not owned here: the engine holds the object. Another build() points this at the newer mode.
  Mode* mode = nullptr;
  // Called once per item while build() runs, with the row index and the item's position from 0.
  std::function<Authoring(int category, int item)> author;
};

using Variants =
    ::testing::Types<BridalFashiomVariant, DressUpDashVariant, FashionDivaVariant, FashionSagaVariant>;

}  // namespace contest_test
