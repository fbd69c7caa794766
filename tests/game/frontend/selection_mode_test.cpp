// The selection scene: profile, avatars, the opponent draw and the way on.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frontend_fixture.h"
#include "game/ads/fake_ads.h"
#include "game/ads/my_ads_manager.h"
#include "game/frontend/selection_mode.h"
#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"
#include "game/widgets/item_info.h"
#include "platform/motion/tween.h"
#include "platform/services/random.h"
#include "platform/services/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace frontend_test {
namespace {

// Counts how often its object is shown: the opponent picture is hidden and
// shown again once per shuffle cycle.
class ShowCounter : public engine::Component {
 public:
  int shown = 0;

 protected:
  void onEnable() override { ++shown; }
};

constexpr int kAvatars = 8;

// The "Selection" scene built in code, as the shipped one is laid out, and an
// empty "BridalFashiomMode" to go to.
class SelectionTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    engine.setSceneList({"Consent", "Splash", "MyMainMenu", "Selection", "BridalFashiomMode"});
    engine.setSceneSource([this](const std::string& name) { return build(name); });
  }

  std::unique_ptr<engine::Object> build(const std::string& name) {
    auto root = std::make_unique<engine::Object>();
    if (name != "Selection") return root;
    auto image = [](engine::Object* parent, const std::string& n) {
      return &parent->createChild(n)->addComponent<engine::Image>();
    };
    auto text = [](engine::Object* parent, const std::string& n) {
      return &parent->createChild(n)->addComponent<engine::Text>();
    };
    engine::Object* avatarPanel = root->createChild("AvatarPanel");
    engine::Object* grid = avatarPanel->createChild("Grid");
    for (int i = 0; i <= kAvatars; ++i) {
      engine::Object* b = grid->createChild("Avatar" + std::to_string(i));
      b->addComponent<engine::Image>();
      auto& info = b->addComponent<ItemInfo>();
      info.itemBtn = &b->addComponent<engine::Button>();
      info.TickIcon = image(b, "Chosen");  // shown as the scene loads: the start must hide it
      if (i == kAvatars) b->setActive(false);  // a spare the scene keeps hidden
    }
    auto& field = avatarPanel->createChild("Name")->addComponent<engine::InputField>();
    field.characterLimit = 12;
    field.textComponent = text(&field.object(), "Text");
    engine::Object* modePanel = root->createChild("ModePanel");
    modePanel->setActive(false);
    engine::Object* vs = root->createChild("VsPanel");
    vs->setActive(false);
    engine::Object* startBtn = vs->createChild("StartBtn");
    startBtn->setActive(false);
    engine::Object* adNotice = root->createChild("AdNotice");
    adNotice->setActive(false);
    engine::Object* loading = root->createChild("Loading");
    loading->setActive(false);

    auto& s = root->createChild("Selection")->addComponent<SelectionMode>();
    s.AvatarPanel = avatarPanel;
    s.ModePanel = modePanel;
    s.VsPanel = vs;
    s.StartBtn = startBtn;
    s.AdPenl = adNotice;
    s.loadindPanel = loading;
    s.fillBar = image(loading, "Bar");
    s.PlayerAvatar = image(vs, "PlayerAvatar");
    s.PlayerAvatarSelected = image(avatarPanel, "Selected");
    s.payerAvatarInTopBar = image(modePanel, "TopBarAvatar");
    s.OpponentAvater = image(vs, "OpponentAvatar");
    s.OpponentAvater->object().addComponent<ShowCounter>();
    s.PlayerName = text(vs, "PlayerName");
    s.mainName = text(modePanel, "MainName");
    s.inputFiedText = text(avatarPanel, "Shown");
    s.editorName = &field;
    s.OpponentName = text(vs, "OpponentName");
    for (int i = 0; i < kAvatars; ++i) s.AvatarSprites.push_back("avatars/avatar" + std::to_string(i));
    return root;
  }

  void enterSelection() {
    ASSERT_TRUE(engine.loadSceneNow("Selection"));
    engine.frame(kStep);
  }
  SelectionMode& selection() { return *engine.find("Selection")->getComponent<SelectionMode>(); }
  bool shown(const std::string& path) {
    engine::Object* o = engine.find(path);
    return o && o->activeInHierarchy();
  }
  std::string sprite(const std::string& path) { return engine.find(path)->getComponent<engine::Image>()->sprite; }
  std::string textOf(const std::string& path) { return engine.find(path)->getComponent<engine::Text>()->text; }
  // The shown avatar buttons whose chosen mark is up.
  std::vector<int> markedAvatars() {
    std::vector<int> marked;
    for (int i = 0; i < kAvatars; ++i)
      if (engine.find("AvatarPanel/Grid/Avatar" + std::to_string(i) + "/Chosen")->activeSelf()) marked.push_back(i);
    return marked;
  }
  void pressAvatar(int i) {
    engine.find("AvatarPanel/Grid/Avatar" + std::to_string(i))->getComponent<engine::Button>()->press();
  }
  // The profile as it is on disk.
  void writeProfile(bool created, const std::string& name, int avatar) {
    SaveData& save = SaveData::Instance();
    save.ProfileCreated = created;
    save.ProfileName = name;
    save.SelectedAvatar = avatar;
    Tov_SaveLoad::SaveProgress();
    restartProcess();
  }
  std::string onDisk(const std::string& member) {
    return nlohmann::json::parse(saveBytes())[member].dump();
  }

  engine::Engine engine;
};

TEST_F(SelectionTest, FirstAndReturningVisitOpenOnTheirPanelAndTheAvatarButtonsAnswer) {
  struct Visit {
    const char* label;
    bool hasSave, created;
    const char* name;
    int avatar;
  };
  const Visit visits[] = {{"first visit after install", false, false, "Player", 0},
                          {"returning player", true, true, "Zoe", 5},
                          {"picked an avatar, never saved", true, false, "Player", 2}};
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.label);
    restartProcess();
    Tov_SaveLoad::DeleteProgress();
    if (v.hasSave) writeProfile(v.created, v.name, v.avatar);
    enterSelection();

    EXPECT_TRUE(std::filesystem::exists(savePath()));  // the first visit creates it
    EXPECT_EQ(shown("AvatarPanel"), !v.created);
    EXPECT_EQ(shown("ModePanel"), v.created);
    EXPECT_EQ(selection().editorName->text(), v.name);
    EXPECT_EQ(textOf("ModePanel/MainName"), v.name);
    EXPECT_EQ(textOf("VsPanel/PlayerName"), v.name);
    const std::string picture = "avatars/avatar" + std::to_string(v.avatar);
    for (const char* image : {"ModePanel/TopBarAvatar", "AvatarPanel/Selected", "VsPanel/PlayerAvatar"})
      EXPECT_EQ(sprite(image), picture) << image;
    // The shown buttons, in order, with their pictures; the hidden spare is left out.
    ASSERT_EQ(selection().AvatarList.size(), static_cast<std::size_t>(kAvatars));
    for (int i = 0; i < kAvatars; ++i)
      EXPECT_EQ(sprite("AvatarPanel/Grid/Avatar" + std::to_string(i)), "avatars/avatar" + std::to_string(i));

    EXPECT_EQ(markedAvatars(), std::vector<int>{v.avatar}) << "the strip marks the stored choice from the start";

    if (v.created) selection().Edit();
    EXPECT_TRUE(shown("AvatarPanel"));
    pressAvatar(3);
    EXPECT_EQ(markedAvatars(), std::vector<int>{3});
    EXPECT_EQ(sprite("AvatarPanel/Selected"), "avatars/avatar3");
    EXPECT_EQ(sprite("ModePanel/TopBarAvatar"), "avatars/avatar3");
    EXPECT_EQ(onDisk("SelectedAvatar"), "3");  // saved at once
    EXPECT_EQ(onDisk("ProfileCreated"), v.created ? "true" : "false");  // untouched
  }
}

TEST_F(SelectionTest, SaveTakesTheNameAsTypedEvenEmpty) {
  for (const char* typed : {"Amira", ""}) {
    SCOPED_TRACE(std::string("typed '") + typed + "'");
    restartProcess();
    enterSelection();
    selection().editorName->setText(typed);
    selection().Save();
    EXPECT_TRUE(shown("ModePanel"));
    EXPECT_FALSE(shown("AvatarPanel"));
    for (const char* t : {"AvatarPanel/Shown", "ModePanel/MainName", "VsPanel/PlayerName"})
      EXPECT_EQ(textOf(t), typed) << t;
    EXPECT_EQ(onDisk("ProfileName"), nlohmann::json(typed).dump());
    EXPECT_EQ(onDisk("ProfileCreated"), "true");
  }
}

TEST_F(SelectionTest, AnAvatarNumberOutsideThePicturesShowsAvatarZeroWithOneLine) {
  writeProfile(true, "Zoe", 42);
  enterSelection();
  for (const char* image : {"ModePanel/TopBarAvatar", "AvatarPanel/Selected", "VsPanel/PlayerAvatar"})
    EXPECT_EQ(sprite(image), "avatars/avatar0") << image;
  EXPECT_EQ(logLinesContaining("avatar number 42 is not one of the 8 pictures; showing avatar 0"), 1);
  EXPECT_EQ(markedAvatars(), std::vector<int>{0}) << "the strip marks what the preview shows";
  EXPECT_EQ(SaveData::Instance().SelectedAvatar, 42);  // nothing lost
  selection().Avatar(8);                                // a number no button passes
  EXPECT_EQ(SaveData::Instance().SelectedAvatar, 42);
  EXPECT_EQ(markedAvatars(), std::vector<int>{0});
}

// One draw, frame by frame, from the mode button to the start button.
struct Draw {
  int cycles = 0;
  double settledAfter = 0;  // seconds from the mode button to the start button
  std::string name;
  int picture = -1;
  std::set<std::string> namesShown;
  bool adNoticeShown = false;
};

TEST_F(SelectionTest, TheDrawRunsTwentyFiveToTwentyNineCyclesAndNeverShowsTheEighthName) {
  writeProfile(true, "Zoe", 1);
  ASSERT_EQ(MyAdsManager::Instance(), nullptr);
  auto draw = [this](std::uint64_t seed) {
    engine::random().seed(seed);
    enterSelection();
    Draw d;
    const double pressed = engine.clock().time;
    selection().Play("BridalFashiomMode");
    EXPECT_TRUE(shown("VsPanel"));
    auto* counter = engine.find("VsPanel/OpponentAvatar")->getComponent<ShowCounter>();
    const int before = counter->shown;
    while (!shown("VsPanel/StartBtn") && engine.clock().time < pressed + 10) {
      engine.frame(kStep);
      d.namesShown.insert(textOf("VsPanel/OpponentName"));
      d.adNoticeShown = d.adNoticeShown || shown("AdNotice");
    }
    d.settledAfter = engine.clock().time - pressed;
    d.cycles = counter->shown - before;
    d.name = textOf("VsPanel/OpponentName");
    const std::string shownPicture = sprite("VsPanel/OpponentAvatar");
    d.picture = shownPicture.back() - '0';
    EXPECT_EQ(d.cycles, selection().drawnCycles());
    EXPECT_FALSE(d.adNoticeShown);  // no ads manager, no interstitial, no notice
    // What the start button shows is what the contest will show.
    EXPECT_EQ(SaveData::Instance().OpponentName, d.name);
    EXPECT_EQ(SaveData::Instance().OpponentIndex, d.picture);
    return d;
  };

  // A seed replays the same draw.
  const Draw a = draw(7);
  // On disk by the time the start button shows, so the contest's own save at
  // its start has nothing new to write.
  const auto onDisk = nlohmann::json::parse(engine::readWholeText(Tov_SaveLoad::SavePath()).value_or(""), nullptr, false);
  ASSERT_TRUE(onDisk.is_object());
  EXPECT_EQ(onDisk.value("OpponentIndex", -1), a.picture);
  EXPECT_EQ(onDisk.value("OpponentName", ""), a.name);
  const Draw b = draw(7);
  EXPECT_EQ(a.cycles, b.cycles);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.picture, b.picture);

  std::map<int, int> cycleCounts;
  std::set<std::string> names;
  std::set<int> pictures;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    const Draw d = draw(seed);
    ++cycleCounts[d.cycles];
    names.insert(d.namesShown.begin(), d.namesShown.end());
    pictures.insert(d.picture);
    // 2.5 s, 0.1 s a cycle, 0.5 s to settle; a frame or two of rounding.
    EXPECT_NEAR(d.settledAfter, 2.5 + 0.1 * d.cycles + 0.5, 3 * kStep);
  }
  EXPECT_EQ(cycleCounts.begin()->first, 25);
  EXPECT_EQ(cycleCounts.rbegin()->first, 29);
  EXPECT_EQ(cycleCounts.size(), 5u);
  EXPECT_NEAR(cycleCounts[25], 400 / 5, 25);  // 1/5 of the draws
  EXPECT_NEAR(cycleCounts[26], 400 * 8 / 25, 30);
  EXPECT_EQ(names.count("Maria"), 0u);
  for (const char* n : {"Jackline", "Alex", "Diana", "Muskan", "Jannat", "Iqra", "Dipti"})
    EXPECT_EQ(names.count(n), 1u) << n;
  EXPECT_EQ(pictures.size(), static_cast<std::size_t>(kAvatars));  // the player's own included
}

// Reduce motion: the same draws and waits, so the same opponent at the same
// moment, but no face or name flickers past on the way.
TEST_F(SelectionTest, ReduceMotionDrawsTheSameOpponentAtTheSameMomentWithoutTheShuffle) {
  writeProfile(true, "Zoe", 1);
  struct Seen {
    double settledAfter = 0;
    int pictureShows = 0;
    std::set<std::string> names;
    std::string opponent;
    int picture = -1;
  };
  Seen seen[2];
  for (bool reduced : {false, true}) {
    engine::setReduceMotion(reduced);
    engine::random().seed(7);
    enterSelection();
    Seen& s = seen[reduced];
    const double pressed = engine.clock().time;
    auto* counter = engine.find("VsPanel/OpponentAvatar")->getComponent<ShowCounter>();
    const int before = counter->shown;
    selection().Play("BridalFashiomMode");
    while (!shown("VsPanel/StartBtn") && engine.clock().time < pressed + 10) {
      engine.frame(kStep);
      s.names.insert(textOf("VsPanel/OpponentName"));
    }
    s.settledAfter = engine.clock().time - pressed;
    s.pictureShows = counter->shown - before;
    s.opponent = SaveData::Instance().OpponentName;
    s.picture = SaveData::Instance().OpponentIndex;
  }
  engine::setReduceMotion(false);
  EXPECT_NEAR(seen[1].settledAfter, seen[0].settledAfter, kStep / 2);  // the same frame
  EXPECT_EQ(seen[1].opponent, seen[0].opponent);
  EXPECT_EQ(seen[1].picture, seen[0].picture);
  EXPECT_GT(seen[0].names.size(), 3u);
  EXPECT_LE(seen[1].names.size(), 2u);  // what the panel showed before, then the drawn name
  EXPECT_EQ(seen[1].pictureShows, 1);   // the panel opening, and no reshow per cycle
  EXPECT_GT(seen[0].pictureShows, 25);
}

// The mode button offers an interstitial through the ads service, as every
// scene reaches the ads: the notice first, then the ad, and neither when the
// service has none to show.
TEST_F(SelectionTest, AModeButtonOffersAnInterstitialThroughTheAdsService) {
  writeProfile(true, "Zoe", 1);
  struct Case {
    const char* name;
    bool present, available;
    int shown;
  };
  for (const Case& c : {Case{"an interstitial ready", true, true, 1}, Case{"none ready", true, false, 0},
                        Case{"no ads manager", false, true, 0}}) {
    SCOPED_TRACE(c.name);
    ads_test::ScopedFakeAds fake;
    fake.ads.managerPresent = c.present;
    fake.ads.interstitial = c.available;
    enterSelection();
    selection().Play("BridalFashiomMode");
    engine.frame(kStep);
    EXPECT_EQ(shown("AdNotice"), c.shown > 0);
    engine.runFor(SelectionMode::kAdNoticeSeconds + 0.1);
    EXPECT_FALSE(shown("AdNotice"));
    EXPECT_EQ(fake.ads.interstitialsShown, c.shown);
  }
}

TEST_F(SelectionTest, StartLoadsTheChosenModeBehindTheBar) {
  writeProfile(true, "Zoe", 1);
  enterSelection();
  selection().Play("BridalFashiomMode");
  engine.runFor(6.5);
  ASSERT_TRUE(shown("VsPanel/StartBtn"));
  selection().LoadScene();
  EXPECT_TRUE(shown("Loading"));
  engine.runFor(3.9);
  EXPECT_EQ(engine.activeSceneName(), "Selection");
  engine.runFor(0.2);
  EXPECT_EQ(engine.activeSceneName(), "BridalFashiomMode");
}

}  // namespace
}  // namespace frontend_test
