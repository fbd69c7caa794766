// The shipped selection scene's ways back: the versus panel to the mode
// picker, and profile editing to where it was opened from.

#include <gtest/gtest.h>

#include <string>

#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"
#include "game/shipped_scene_fixture.h"
#include "platform/ui/input_field.h"

namespace frontend_test {
namespace {

class SelectionSceneTest : public game_test::ShippedSceneTest {
 protected:
  // A returning player: the scene opens on the mode panel.
  void openReturning() {
    SaveData::Instance().ProfileCreated = true;
    SaveData::Instance().ProfileName = "Zoe";
    Tov_SaveLoad::SaveProgress();
    resetRecords();
    ASSERT_TRUE(engine.loadSceneNow("Selection"));
    engine.frame(kFrame);
  }
  void back(bool byKey, const std::string& button) {
    if (byKey) key(engine::UiKey::Escape);
    else tap(button);
  }
};

// Back during the shuffle or once it has settled: the mode picker again, and
// no draw left running behind it; the next mode draws once, afresh.
TEST_F(SelectionSceneTest, BackOnTheVersusPanelReturnsToTheModePicker) {
  openReturning();
  for (bool byKey : {false, true}) {
    for (double after : {1.0, 6.5}) {
      SCOPED_TRACE((byKey ? "back key " : "back button ") + std::to_string(after));
      tap("Canvas/ModePanel/FashionDivaMode");
      ASSERT_TRUE(shown("Canvas/VsPanel"));
      engine.runFor(after);
      EXPECT_EQ(shown("Canvas/VsPanel/StartButton"), after > 6);
      back(byKey, "Canvas/VsPanel/BackButton");
      EXPECT_FALSE(shown("Canvas/VsPanel"));
      EXPECT_TRUE(shown("Canvas/ModePanel"));
      const std::string drawn = SaveData::Instance().OpponentName;
      engine.runFor(8);
      EXPECT_FALSE(shown("Canvas/VsPanel/StartButton"));
      EXPECT_EQ(SaveData::Instance().OpponentName, drawn) << "a stopped draw settles nothing";
    }
  }
  tap("Canvas/ModePanel/FashionSagaMode");
  engine.runFor(5.4);
  EXPECT_FALSE(shown("Canvas/VsPanel/StartButton"));
  engine.runFor(0.6);
  EXPECT_TRUE(shown("Canvas/VsPanel/StartButton"));
  tap("Canvas/VsPanel/StartButton");
  engine.runFor(4.1);
  EXPECT_EQ(engine.activeSceneName(), "FashionSagaMode");
}

// Editing a saved profile can be left without saving: the typed name is
// dropped. A new player has no close button and must save.
TEST_F(SelectionSceneTest, ProfileEditClosesByItsButtonAndTheBackKey) {
  openReturning();
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "close button");
    tap("Canvas/ModePanel/EditButton");
    ASSERT_TRUE(shown("Canvas/AvatarPanel"));
    ASSERT_TRUE(shown("Canvas/AvatarPanel/Panel/Close"));
    at("Canvas/AvatarPanel/Panel/NameField").getComponent<engine::InputField>()->setText("Zed");
    back(byKey, "Canvas/AvatarPanel/Panel/Close");
    EXPECT_FALSE(shown("Canvas/AvatarPanel"));
    EXPECT_TRUE(shown("Canvas/ModePanel"));
    EXPECT_EQ(at("Canvas/AvatarPanel/Panel/NameField").getComponent<engine::InputField>()->text(), "Zoe");
    EXPECT_EQ(SaveData::Instance().ProfileName, "Zoe");
  }

  Tov_SaveLoad::DeleteProgress();
  resetRecords();
  ASSERT_TRUE(engine.loadSceneNow("Selection"));
  engine.frame(kFrame);
  EXPECT_FALSE(shown("Canvas/AvatarPanel/Panel/Close"));
  key(engine::UiKey::Escape);
  EXPECT_TRUE(shown("Canvas/AvatarPanel"));
}

}  // namespace
}  // namespace frontend_test
