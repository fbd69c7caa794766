// The four contest modes, run through one suite: every behaviour on every
// variant, with the category numbers each variant gives it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/progress/save_data.h"
#include "mode_fixture.h"

namespace contest_test {
namespace {

static_assert(static_cast<int>(FashionSagaSelectedItem::Blush) == 4);
static_assert(static_cast<int>(FashionSagaSelectedItem::Lipstick) == 5);
static_assert(static_cast<int>(FashionDivaSelectedItem::Bag) == 8);
static_assert(static_cast<int>(FashionDivaSelectedItem::BackGround) == 10);
static_assert(static_cast<int>(PartySelectedItem::Mehndi) == 8);
static_assert(FashionDivaMode::kCategories == 11 && FashionSagaMode::kCategories == 12);

template <class V>
class ModeTest : public ModeFixture<V> {};
TYPED_TEST_SUITE(ModeTest, Variants);

TYPED_TEST(ModeTest, AFreshControllerHoldsTheConstructionValues) {
  ModeController<TypeParam> m;
  EXPECT_TRUE(m.catList.empty());
  for (const auto& list : m.lists) EXPECT_TRUE(list.empty());
  EXPECT_EQ(m.current(), 0);
  EXPECT_EQ(m.rewardType, RewardType::none);
  EXPECT_EQ(m.playerScoreSum(), 0);
  EXPECT_FALSE(m.IsDressTrue || m.IsHairTrue || m.IsNecklacetrue || m.IsBangleTrue || m.canShowInterstitial);
  // The scores are the scene's: its wardrobe file gives them.
  for (const auto& table : m.scoreTables) EXPECT_EQ(table, contest::ScoreTable{});
  const auto shipped = this->shippedScores();
  const int bangles = this->categoryNamed("Bangels");
  EXPECT_EQ(shipped[bangles][14], 8950);
  EXPECT_EQ(shipped[bangles][13], 5900);
  // Lipstick, bag, background and mehndi or blush share one table.
  const int lipstick = this->categoryNamed("Lipstick");
  for (const char* same : {"Bag", "BackGround", "Mehndi", "Blush"})
    if (int c = this->categoryNamed(same); c >= 0) {
      EXPECT_EQ(shipped[c], shipped[lipstick]) << same;
    }
}

TYPED_TEST(ModeTest, StartSeedsTheLockListsFromTheSceneAndSavesThem) {
  this->author = [](int, int i) { return Authoring{.locked = i >= 3, .coins = true, .price = 100 * i}; };
  auto& props = TypeParam::props(SaveData::Instance());
  const auto& dress = TypeParam::rows[0];
  const auto& bag = TypeParam::rows[static_cast<std::size_t>(this->categoryNamed("Bag"))];
  props.*(dress.lockList) = {true, false};                     // shorter than the strip
  props.*(bag.lockList) = std::vector<bool>(17, false);        // longer than the strip
  auto& m = this->build();
  const std::vector<bool>& seeded = props.*(dress.lockList);
  ASSERT_EQ(seeded.size(), 15u);
  EXPECT_TRUE(seeded[0]);   // saved states are kept ...
  EXPECT_FALSE(seeded[1]);
  EXPECT_FALSE(seeded[2]);  // ... the new ones take the scene's default
  EXPECT_TRUE(seeded[3]);
  EXPECT_EQ((props.*(bag.lockList)).size(), 17u);
  EXPECT_TRUE(m.lists[0][0]->isLocked);
  EXPECT_FALSE(m.lists[0][3]->isLocked == false);
  // The file holds the seeded lists before anything is pressed.
  EXPECT_NE(this->saveBytes().find("\"dressLocked\""), std::string::npos);
  // Only the dress strip has had its scores and badges written.
  EXPECT_EQ(m.lists[0][14]->ItemScore->text, "9900");
  EXPECT_EQ(m.lists[1][0]->ItemScore->text, "");
  EXPECT_TRUE(m.lists[0][0]->LockIcon->activeSelf());
  EXPECT_TRUE(m.lists[0][0]->coinSlot->activeSelf());
  EXPECT_FALSE(m.lists[0][1]->LockIcon->activeSelf());
  EXPECT_EQ(m.lists[0][3]->itemIcon->sprite, "Dress_3");
}

TYPED_TEST(ModeTest, BadgesFollowTheUnlockKind) {
  struct Case {
    Authoring authored;
    bool lock, video, coin;  // shown after the refresh; the badges start shown
  };
  const Case cases[] = {
      {{.locked = true, .video = true, .coins = true}, true, true, false},
      {{.locked = true, .coins = true}, true, false, true},
      {{.locked = true}, true, true, true},  // neither kind: badges keep their scene state
      {{.locked = false, .video = true}, false, false, false},
  };
  this->author = [&](int, int i) { return i < 4 ? cases[i].authored : Authoring{}; };
  auto& m = this->build();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.lists[0][i]->LockIcon->activeSelf(), cases[i].lock);
    EXPECT_EQ(m.lists[0][i]->VideoSlot->activeSelf(), cases[i].video);
    EXPECT_EQ(m.lists[0][i]->coinSlot->activeSelf(), cases[i].coin);
  }
}

TYPED_TEST(ModeTest, StartShowsTheProfileAndMendsAnUnknownAvatar) {
  SaveData& save = SaveData::Instance();
  save.ProfileName = "Ana";
  save.OpponentName = "Zoe";
  save.SelectedAvatar = 2;
  save.OpponentIndex = 7;  // a file from a build with more avatars
  save.Coins = 450;
  GameManager::Instance().Initialized = true;
  auto& m = this->build();
  EXPECT_EQ(m.playerIcon->sprite, "avatar_2");
  EXPECT_EQ(m.BotIcon->sprite, "avatar_0");
  EXPECT_EQ(this->logLinesContaining("avatar 7 is not one of the 3 avatars"), 1);
  EXPECT_EQ(m.PlayerName->text, "Ana");
  EXPECT_EQ(m.OpponentName->text, "Zoe");
  EXPECT_EQ(m.TotalCoins->text, "450");
  this->run(0.6);
  EXPECT_EQ(m.CharactorMover->object().localPosition, contest::kFullFigure);
}

TYPED_TEST(ModeTest, EachCategoryShowsItsStripAndSlidesTheModel) {
  auto& m = this->build();
  for (int c = 0; c < ModeController<TypeParam>::kCategories; ++c) {
    const auto& row = TypeParam::rows[c];
    SCOPED_TRACE(row.name);
    m.SelectedCatagory(c);
    this->run(0.6);
    EXPECT_EQ(m.current(), c);
    for (int other = 0; other < ModeController<TypeParam>::kCategories; ++other)
      EXPECT_EQ((m.uIElements.*(TypeParam::rows[other].strip))->activeSelf(), other == c);
    EXPECT_EQ(m.CharactorMover->object().localPosition,
              row.slide == contest::Slide::CloseUp ? contest::kCloseUp : contest::kFullFigure);
    EXPECT_EQ(m.catList[c]->itemBtn->object().template getComponent<engine::Image>()->sprite, "cat_on");
    EXPECT_EQ(m.catList[(c + 1) % m.catList.size()]->itemBtn->object().template getComponent<engine::Image>()->sprite,
              "cat_off");
  }
  // The close-up set: hair to necklace, with FashionSaga's blush among them.
  int closeUps = 0;
  for (const auto& row : TypeParam::rows) closeUps += row.slide == contest::Slide::CloseUp;
  EXPECT_EQ(closeUps, this->categoryNamed("Blush") >= 0 ? 7 : 6);
  // A position outside the enumeration changes nothing but the frames and strips.
  m.SelectedCatagory(3);
  m.SelectedCatagory(40);
  EXPECT_EQ(m.current(), 3);
}

TYPED_TEST(ModeTest, ChoosingAnItemDressesTheModelAndScoresIt) {
  auto& m = this->build();
  const int shoes = this->categoryNamed("Shoes");
  this->choose(0, 4);
  const auto& dressLayer = m.uIElements.dressImage;
  EXPECT_TRUE(dressLayer->object().activeSelf());
  EXPECT_EQ(dressLayer->sprite, "Dress_4");
  EXPECT_EQ(m.values[0], 9300);
  EXPECT_TRUE(m.IsDressTrue);
  EXPECT_TRUE(m.catList[0]->TickIcon->object().activeSelf());
  for (int j = 0; j < 15; ++j) {
    EXPECT_EQ(m.lists[0][j]->itemBtn->interactable, j != 4) << j;
    EXPECT_EQ(m.lists[0][j]->itemBtn->object().template getComponent<engine::Image>()->sprite,
              j == 4 ? "frame_on" : "frame_off");
  }
  this->choose(0, 0);  // a later choice replaces the earlier one
  this->choose(shoes, 0);
  this->run(2.1);
  EXPECT_EQ(dressLayer->sprite, "Dress_0");
  EXPECT_EQ(m.totalScore->text, std::to_string(9100 + 2000));
  // The burst copies clean up after themselves.
  this->run(3);
  EXPECT_EQ(m.totalScore->object().childCount(), 1u);
}

TYPED_TEST(ModeTest, TheReadyPromptNeedsAllFourRequiredCategories) {
  auto& m = this->build();
  const int required[] = {this->categoryNamed("Dress"), this->categoryNamed("NeckLace"),
                          this->categoryNamed("Bangels"), this->categoryNamed("Hair")};
  this->choose(this->categoryNamed("EyeBrow"), 2);
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(m.sheIsReady->activeSelf()) << k;
    this->choose(required[k], 1);
    this->choose(this->categoryNamed("BackGround"), k);
  }
  EXPECT_TRUE(m.sheIsReady->activeSelf());
}

TYPED_TEST(ModeTest, SurpriseMePicksOnlyUnlockedItemsAndDressesAsTapsWould) {
  // Everything locked in the scene; the save has unlocked items 2 and 7 of
  // every category, and nothing at all of the bag.
  this->author = [](int, int) { return Authoring{.locked = true, .coins = true, .price = 250}; };
  auto& props = TypeParam::props(SaveData::Instance());
  const int bag = this->categoryNamed("Bag");
  for (int c = 0; c < ModeController<TypeParam>::kCategories; ++c) {
    std::vector<bool> locks(15, true);
    if (c != bag) locks[2] = locks[7] = false;
    props.*(TypeParam::rows[c].lockList) = locks;
  }
  auto& m = this->build();
  const int hair = this->categoryNamed("Hair");
  m.SelectedCatagory(hair);
  std::set<int> picked;
  for (int round = 0; round < 20; ++round) {
    m.SurpriseMe();
    SCOPED_TRACE(round);
    for (int c = 0; c < ModeController<TypeParam>::kCategories; ++c) {
      const auto& row = TypeParam::rows[c];
      SCOPED_TRACE(row.name);
      const auto& layer = m.uIElements.*(row.layer);
      if (c == bag) {
        EXPECT_EQ(m.values[c], 0);
        EXPECT_FALSE(layer->object().activeSelf() || m.catList[c]->TickIcon->object().activeSelf());
        continue;
      }
      const std::string& worn = layer->sprite;
      const int item = std::stoi(worn.substr(worn.rfind('_') + 1));
      picked.insert(item);
      ASSERT_TRUE(item == 2 || item == 7) << worn;
      EXPECT_EQ(m.values[c], m.scoreTables[c][item]);  // scored as a tap scores it
      EXPECT_TRUE(m.catList[c]->TickIcon->object().activeSelf());
    }
  }
  EXPECT_EQ(picked, (std::set<int>{2, 7}));
  EXPECT_TRUE(m.IsDressTrue && m.IsHairTrue && m.IsNecklacetrue && m.IsBangleTrue);
  EXPECT_TRUE(m.sheIsReady->activeSelf());
  EXPECT_FALSE(m.coinPanel->activeSelf() || m.videoPanel->activeSelf());  // no locked item was pressed
  // The player stays on the category they were looking at, its choice the last.
  EXPECT_EQ(m.current(), hair);
  EXPECT_EQ(m.uIElements.hairImage->sprite, "Hair_" + std::to_string(m.selectedIndex));
  EXPECT_EQ(this->logLinesContaining("Surprise me found no unlocked item in Bag"), 20);
  this->run(2.1);
  EXPECT_EQ(m.totalScore->text, std::to_string(m.playerScoreSum()));
  // Once the look is submitted the wardrobe is closed to it.
  m.Submit();
  const auto before = m.values;
  m.SurpriseMe();
  EXPECT_EQ(m.values, before);
}

TYPED_TEST(ModeTest, AScoreTextThatIsNotANumberCountsZero) {
  auto& m = this->build();
  m.lists[0][2]->ItemScore->text = "9,200";
  m.selectedIndex = 2;
  m.CheckSelectedItem(m.lists[0], m.sprites[0], m.uIElements.dressImage);
  EXPECT_EQ(m.values[0], 0);
  EXPECT_EQ(this->logLinesContaining("which is not a whole number; it counts 0"), 1);
}

TYPED_TEST(ModeTest, ALockedItemOpensItsOfferInstead) {
  this->author = [](int, int i) {
    return Authoring{.locked = i > 0, .video = i == 1 || i == 2, .coins = i >= 2, .price = 500};
  };
  auto& m = this->build();
  struct Case {
    int item;
    bool video, coin;
  };
  for (Case c : {Case{1, true, false}, Case{2, true, false}, Case{3, false, true}}) {
    SCOPED_TRACE(c.item);
    m.SelectedCatagory(0);  // closes any open offer
    m.lists[0][c.item]->itemBtn->press();
    EXPECT_EQ(m.videoPanel->activeSelf(), c.video);
    EXPECT_EQ(m.coinPanel->activeSelf(), c.coin);
    EXPECT_EQ(m.tempItem.get(), m.lists[0][c.item].get());
    EXPECT_EQ(m.rewardType, RewardType::SelectionItem);
    EXPECT_EQ(m.oppElements.CoinScore->text, std::to_string(m.scoreTables[0][c.item]));
    EXPECT_EQ(m.oppElements.requirdCoins->text, "500");
    EXPECT_EQ(m.uIElements.coinslotItem->sprite, "Dress_" + std::to_string(c.item));
    EXPECT_EQ(m.values[0], 0);
    EXPECT_TRUE(m.catList[0]->TickIcon->object().activeSelf());
  }
}

// BUY short of coins says how many are missing; the COINS button asks for
// more coins: the same video, each panel saying why it opened.
TYPED_TEST(ModeTest, BuyShortOfCoinsAndTheCoinsButtonSayWhyTheyOpened) {
  this->author = [](int category, int i) {
    return Authoring{.locked = category == 0 && i == 5, .coins = true, .price = 700};
  };
  SaveData::Instance().Coins = 650;
  auto& m = this->build();
  struct Case {
    const char* what;
    std::function<void()> press;
    const char* title;
    const char* message;
  };
  const Case cases[] = {
      {"BUY", [&] { m.lists[0][5]->itemBtn->press(); m.CoinUnlock(); }, "NOT ENOUGH COINS",
       "You need 50 more coins for this look. Watch a video and get 2000 coins!"},
      {"COINS", [&] { m.NeedMoreCoins(); }, "GET COINS", "Watch a video and get 2000 coins!"},
  };
  for (const Case& c : cases) {
    m.needMoreCoins->setActive(false);
    c.press();
    EXPECT_TRUE(m.needMoreCoins->activeSelf()) << c.what;
    EXPECT_EQ(m.needCoinsTitle->text, c.title) << c.what;
    EXPECT_EQ(m.needCoinsMessage->text, c.message) << c.what;
  }
}

TYPED_TEST(ModeTest, BuyingWithCoinsTakesThePriceOnceAndKeepsTheUnlock) {
  // The last category before Bag is FashionSaga's blush test: its fifth
  // category's lock list is blushLock.
  const int c = 4;
  this->author = [c](int category, int i) {
    return Authoring{.locked = category == c && i == 5, .coins = true, .price = 700};
  };
  SaveData::Instance().Coins = 699;
  auto& m = this->build();
  auto& locks = TypeParam::props(SaveData::Instance()).*(TypeParam::rows[c].lockList);
  m.SelectedCatagory(c);
  m.lists[c][5]->itemBtn->press();
  m.CoinUnlock();
  EXPECT_TRUE(m.needMoreCoins->activeSelf());
  EXPECT_EQ(SaveData::Instance().Coins, 699);

  SaveData::Instance().Coins = 700;  // exactly the price buys
  m.CoinUnlock();
  EXPECT_EQ(SaveData::Instance().Coins, 0);
  EXPECT_FALSE(m.lists[c][5]->isLocked);
  EXPECT_FALSE(locks[5]);
  EXPECT_FALSE(m.coinPanel->activeSelf());
  EXPECT_EQ((m.uIElements.*(TypeParam::rows[c].layer))->sprite, std::string(TypeParam::rows[c].name) + "_5");
  EXPECT_FALSE(m.lists[c][5]->LockIcon->activeSelf());
  EXPECT_NE(this->saveBytes().find("\"Coins\": 0"), std::string::npos);

  SaveData::Instance().Coins = 5000;  // a second press pays nothing more
  m.CoinUnlock();
  EXPECT_EQ(SaveData::Instance().Coins, 5000);
  if (this->categoryNamed("Blush") == c) {
    EXPECT_FALSE(SaveData::Instance().fashionSagaProps->blushLock[5]);
    EXPECT_TRUE(SaveData::Instance().fashionSagaProps->lipsTickLocked.empty() ||
                !SaveData::Instance().fashionSagaProps->lipsTickLocked[5]);
  }
}

TYPED_TEST(ModeTest, UnlocksAndCoinsSurviveARestart) {
  this->author = [](int, int i) { return Authoring{.locked = i == 4, .coins = true, .price = 250}; };
  SaveData::Instance().Coins = 1000;
  auto& m = this->build();
  m.lists[0][4]->itemBtn->press();
  m.CoinUnlock();
  ASSERT_EQ(SaveData::Instance().Coins, 750);
  this->resetRecords();  // a new process: nothing in memory, the file on disk
  auto& again = this->build();
  EXPECT_EQ(SaveData::Instance().Coins, 750);
  EXPECT_FALSE(again.lists[0][4]->isLocked);
  EXPECT_FALSE(again.lists[0][4]->LockIcon->activeSelf());
  EXPECT_TRUE(again.lists[0][4]->itemBtn->interactable);
}

TYPED_TEST(ModeTest, ACoinVideoSaysWhatItPaidForAMoment) {
  auto& m = this->build();
  this->ads.rewarded = true;
  EXPECT_FALSE(m.coinsGain->object().activeSelf());
  m.GetRewardedCoins();
  this->ads.complete();
  EXPECT_TRUE(m.coinsGain->object().activeSelf());
  EXPECT_EQ(m.coinsGain->text, "+2000");
  this->run(1.0);
  m.GetRewardedCoins();  // a second payout before the first has gone keeps it up its full time
  this->ads.complete();
  this->run(1.0);
  EXPECT_TRUE(m.coinsGain->object().activeSelf());
  this->run(0.6);
  EXPECT_FALSE(m.coinsGain->object().activeSelf());
}

TYPED_TEST(ModeTest, ACoinVideoPaysTwoThousandAtOnce) {
  auto& m = this->build();
  this->ads.rewarded = true;
  SaveData::Instance().Coins = 10;
  m.GetRewardedCoins();
  EXPECT_EQ(this->ads.rewardedShown, 1);
  EXPECT_EQ(m.rewardType, RewardType::Coins);
  ASSERT_EQ(this->ads.listeners.size(), 1u);
  this->ads.complete();
  EXPECT_EQ(SaveData::Instance().Coins, 2010);
  EXPECT_EQ(m.TotalCoins->text, "2010");
  EXPECT_EQ(m.rewardType, RewardType::none);
  EXPECT_NE(this->saveBytes().find("\"Coins\": 2010"), std::string::npos);
  // A payout with nothing asked for pays nothing but still closes the panels.
  m.videoPanel->setActive(true);
  m.needMoreCoins->setActive(true);
  this->ads.complete();
  EXPECT_EQ(SaveData::Instance().Coins, 2010);
  EXPECT_FALSE(m.videoPanel->activeSelf() || m.needMoreCoins->activeSelf());
}

TYPED_TEST(ModeTest, AVideoUnlocksThePendingItemWithoutAnInterstitial) {
  this->author = [](int, int i) { return Authoring{.locked = i == 6, .video = true}; };
  auto& m = this->build();
  this->ads.rewarded = this->ads.interstitial = true;
  this->run(36);
  ASSERT_TRUE(m.canShowInterstitial);
  m.lists[0][6]->itemBtn->press();
  m.CheckVideoStatus();
  this->ads.complete();
  EXPECT_FALSE(m.lists[0][6]->isLocked);
  EXPECT_FALSE((TypeParam::props(SaveData::Instance()).*(TypeParam::rows[0].lockList))[6]);
  EXPECT_EQ(m.uIElements.dressImage->sprite, "Dress_6");
  EXPECT_FALSE(m.canShowInterstitial);  // the gate closed before the item went on
  this->run(1);
  EXPECT_EQ(this->ads.interstitialsShown, 0);
}

// A reward comes half a second after its video ends: time enough to close the
// offer with the back key, change category and tap another item. What the
// video was watched for, and what the open offer offers, is what opens,
// whatever the screen shows by then.
TYPED_TEST(ModeTest, AnUnlockLandsOnTheOfferedItemWhateverTheScreenShows) {
  constexpr int kDress = 0, kHair = 1;
  // In both categories item 5 takes a video and item 6 costs 100 coins.
  this->author = [](int c, int i) {
    if (c > kHair || i < 5 || i > 6) return Authoring{};
    return i == 5 ? Authoring{.locked = true, .video = true} : Authoring{.locked = true, .coins = true, .price = 100};
  };
  enum Step { Dress5, Dress6, Hair, Hair5, Watch, CoinVideo, Buy, Submit, Reward };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int coins;
    std::set<std::pair<int, int>> opened;  // (category, item) unlocked at the end
    int shown;                             // the category on screen at the end
    bool offerOpen;                        // the video offer still shows
    bool worn = true;                      // what opened is on the model
  };
  const Case cases[] = {
      {"the offer closed and Hair shown before the reward", {Dress5, Watch, Hair, Reward}, 1000, {{kDress, 5}},
       kHair, false},
      {"a second offer opened before the reward", {Dress5, Watch, Hair, Hair5, Reward}, 1000, {{kDress, 5}},
       kHair, true},
      {"and that second offer watched too", {Dress5, Watch, Hair, Hair5, Reward, Watch, Reward}, 1000,
       {{kDress, 5}, {kHair, 5}}, kHair, false},
      {"a coin video, then a tap on a locked item", {CoinVideo, Hair, Hair5, Reward}, 3000, {}, kHair, true},
      {"a coin offer closed by changing category", {Dress6, Hair, Buy}, 1000, {}, kHair, false},
      {"the coin offer on screen", {Dress6, Buy}, 900, {{kDress, 6}}, kDress, false},
      // As when a mode comes in while another one's reward is on its way.
      {"a reward for a video this mode never showed", {Dress5, Reward}, 1000, {}, kDress, true},
      {"the look submitted before the reward", {Dress5, Watch, Submit, Reward}, 1000, {{kDress, 5}}, kDress,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tov_SaveLoad::DeleteProgress();
    this->resetRecords();
    SaveData::Instance().Coins = 1000;
    auto& m = this->build();
    this->ads.rewarded = true;
    for (Step s : c.steps) {
      switch (s) {
        case Dress5: m.lists[kDress][5]->itemBtn->press(); break;
        case Dress6: m.lists[kDress][6]->itemBtn->press(); break;
        case Hair: m.catList[kHair]->itemBtn->press(); break;
        case Hair5: m.lists[kHair][5]->itemBtn->press(); break;
        case Watch: m.CheckVideoStatus(); break;
        case CoinVideo: m.GetRewardedCoins(); break;
        case Buy: m.CoinUnlock(); break;
        case Submit: m.Submit(); break;
        case Reward: this->ads.complete(); break;
      }
    }
    EXPECT_EQ(SaveData::Instance().Coins, c.coins);
    for (int cat : {kDress, kHair}) {
      const auto& locks = TypeParam::props(SaveData::Instance()).*(TypeParam::rows[cat].lockList);
      for (int i : {5, 6}) {
        const bool opened = c.opened.count({cat, i}) > 0;
        SCOPED_TRACE(std::string(TypeParam::rows[cat].name) + " " + std::to_string(i));
        EXPECT_EQ(locks[i], !opened);
        EXPECT_EQ(m.lists[cat][i]->isLocked, !opened);
        // What opened is worn, in its own category (unless the look is being judged).
        if (opened) {
          EXPECT_EQ((m.uIElements.*(TypeParam::rows[cat].layer))->sprite ==
                        std::string(TypeParam::rows[cat].name) + "_" + std::to_string(i),
                    c.worn);
          EXPECT_EQ(m.values[cat] > 0, c.worn);
        }
      }
    }
    EXPECT_EQ(static_cast<int>(m.selectedItem), c.shown);
    EXPECT_TRUE((m.uIElements.*(TypeParam::rows[c.shown].strip))->activeSelf());
    EXPECT_EQ(m.videoPanel->activeSelf(), c.offerOpen);
    engine::destroy(m.object());
    this->engine.frame(kStep);
  }
}

TYPED_TEST(ModeTest, NoVideoShowsTheNoticeForAMomentAndKeepsTheRewardKind) {
  auto& m = this->build();
  this->ads.managerPresent = false;
  m.GetRewardedCoins();
  EXPECT_TRUE(m.videoNotAvalible->activeSelf());
  this->run(1.25);
  EXPECT_TRUE(m.videoNotAvalible->activeSelf());
  this->run(0.1);
  EXPECT_FALSE(m.videoNotAvalible->activeSelf());
  EXPECT_EQ(m.rewardType, RewardType::Coins);
  EXPECT_EQ(this->ads.rewardedShown, 0);
}

TYPED_TEST(ModeTest, PacedInterstitialsComeAtMostOnceIn35Seconds) {
  auto& m = this->build();
  const int hair = this->categoryNamed("Hair");
  this->choose(0, 1);
  EXPECT_EQ(this->logLinesContaining("ffff"), 1);
  this->ads.interstitial = true;
  this->run(34);
  this->choose(0, 2);  // before 35 s: none
  this->run(1.5);
  EXPECT_EQ(this->ads.interstitialsShown, 0);
  this->ads.interstitial = false;
  this->choose(0, 3);  // gate open, nothing ready: the gate stays open
  EXPECT_TRUE(m.canShowInterstitial);
  this->ads.interstitial = true;
  this->choose(hair, 3);
  EXPECT_TRUE(m.AdPenl->activeSelf());  // the notice comes first
  this->run(0.55);
  EXPECT_FALSE(m.AdPenl->activeSelf());
  EXPECT_EQ(this->ads.interstitialsShown, 1);
  this->run(30);
  this->choose(hair, 4);
  this->run(1);
  EXPECT_EQ(this->ads.interstitialsShown, 1);
  this->run(5);
  this->choose(hair, 5);
  this->run(1);
  EXPECT_EQ(this->ads.interstitialsShown, 2);
}

TYPED_TEST(ModeTest, LeavingFillsTheBarInFourSecondsAndHidesTheConfetti) {
  auto& m = this->build();
  this->engine.setSceneList({"Mode", "Next"});
  this->engine.setSceneSource([](const std::string&) { return std::make_unique<engine::Object>("Next"); });
  m.Confetti->setActive(true);
  m.Play("Next");
  EXPECT_FALSE(m.Confetti->activeSelf());
  EXPECT_TRUE(m.LoadingPanel->activeSelf());
  this->run(3.9);
  EXPECT_LT(m.fillBar->fillAmount(), 1.0f);
  EXPECT_EQ(this->engine.activeSceneName(), "");
  this->run(0.15);
  EXPECT_EQ(this->engine.activeSceneName(), "Next");
}

}  // namespace
}  // namespace contest_test
