// The consent scene and the outside links.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend_fixture.h"
#include "game/frontend/concent.h"
#include "game/frontend/links.h"
#include "game/frontend/store_links.h"
#include "platform/services/preferences.h"
#include "platform/services/storage.h"

namespace frontend_test {
namespace {

// "Consent" (a hidden dialog and a Concent) and an empty "Splash".
class ConsentTest : public FrontendTest {
 protected:
  // One start of the app: a new engine on the same data folder.
  struct Start {
    engine::Engine engine;
    // The scene source keeps a reference to the test, so a Start must not outlive it. The one
    // frame lets the scene's components start before a test looks at them.
    explicit Start(ConsentTest& test) {
      engine.setSceneList({"Consent", "Splash"});
      engine.setSceneSource([&test](const std::string& name) { return test.build(name); });
      EXPECT_TRUE(engine.loadSceneNow("Consent"));
      engine.frame(kStep);
    }
    // Counts a missing dialog as not shown, and one under a hidden parent too.
    bool dialogShown() {
      engine::Object* d = engine.find("Dialog");
      return d && d->activeInHierarchy();
    }
    Concent& concent() { return *engine.find("Consent")->getComponent<Concent>(); }
  };

  // The dialog starts hidden, so seeing it later proves that Concent showed it. Other names get a
  // bare root, which is enough for a scene that only has to become active.
  std::unique_ptr<engine::Object> build(const std::string& name) {
    auto root = std::make_unique<engine::Object>();
    if (name == "Consent") {
      engine::Object* dialog = root->createChild("Dialog");
      dialog->setActive(false);
      root->createChild("Consent")->addComponent<Concent>().dialog = dialog;
    }
    return root;
  }

  engine::Preferences& prefs() { return engine::preferences(); }
};

TEST_F(ConsentTest, DeclineThenAcceptThenAStartWithoutTheDialog) {
  struct Visit {
    const char* answer;  // "No", "Yes" or "" (no dialog expected)
    bool dialogExpected;
    int storedAfter;     // "IsFirstTime" on disk after the visit, -1 for no file
  };
  // The order matters, as each visit starts from what the last one left on disk: "No" leaves no
  // key, so the second visit asks again; "Yes" leaves 1, so the third goes straight on.
  const Visit visits[] = {{"No", true, -1}, {"Yes", true, 1}, {"", false, 1}};
  for (const Visit& v : visits) {
    SCOPED_TRACE(std::string("answer ") + v.answer);
    restartProcess();
    Start start(*this);
    EXPECT_EQ(start.dialogShown(), v.dialogExpected);
    if (v.dialogExpected) {
      // The dialog waits for the player.
      start.engine.runFor(2);
      EXPECT_EQ(start.engine.activeSceneName(), "Consent");
      // While the dialog waits, the key is already in memory with 0. After "No" the restart below
      // finds no key, so that 0 never reached the disk.
      EXPECT_TRUE(prefs().hasKey(Concent::kKey));
      EXPECT_EQ(prefs().getInt(Concent::kKey), 0);
      if (std::string(v.answer) == "Yes") start.concent().Yes();
      else start.concent().No();
      // The answer hides the dialog at once; the change of scene is checked after one more frame.
      EXPECT_FALSE(start.dialogShown());
    }
    start.engine.frame(kStep);
    EXPECT_EQ(start.engine.activeSceneName(), "Splash");

    restartProcess();  // what is on disk, not what is in memory
    if (v.storedAfter < 0) {
      EXPECT_FALSE(prefs().hasKey(Concent::kKey));
    } else {
      // The fallback of -1 keeps a missing key from passing as a stored answer.
      EXPECT_EQ(prefs().getInt(Concent::kKey, -1), v.storedAfter);
    }
  }
}

TEST_F(ConsentTest, ThePrivacyLinkOpensAndTheDialogKeepsWaiting) {
  Start start(*this);
  start.concent().openPrivacyPolicy();
  start.engine.runFor(1);
  // Opening the policy is not an answer: one address is recorded, and a second later the dialog is
  // still up.
  EXPECT_EQ(opened, std::vector<std::string>{store_links::kPrivacyPolicy});
  EXPECT_TRUE(start.dialogShown());
  EXPECT_EQ(start.engine.activeSceneName(), "Consent");
}

TEST_F(ConsentTest, AStoredAnswerOtherThanZeroSkipsTheDialog) {
  // 7 rather than 1 shows that the check is for a value other than zero, not for the exact value
  // "Yes" stores.
  prefs().setInt(Concent::kKey, 7);
  ASSERT_TRUE(prefs().save());
  // Drops the preferences in memory, so the start has to read the 7 back from the saved file.
  restartProcess();
  Start start(*this);
  EXPECT_FALSE(start.dialogShown());
  start.engine.frame(kStep);
  EXPECT_EQ(start.engine.activeSceneName(), "Splash");
}

TEST_F(ConsentTest, EachLinkOpensItsOwnAddressAndABadOneIsRefused) {
  engine::Engine engine;
  auto holder = std::make_unique<engine::Object>("Links");
  Links& links = holder->addComponent<Links>();
  // Moving the holder hands over ownership without moving the object itself, so the links
  // reference stays valid while the engine keeps it.
  engine.addToScene(std::move(holder));
  links.MoreGames();
  links.RateUS();
  links.PP();
  EXPECT_EQ(opened, (std::vector<std::string>{store_links::kMoreGames, store_links::kRateUs,
                                              store_links::kPrivacyPolicy}));
  // The comparison above uses the same constants the links open, so it would not notice two
  // swapped addresses; these two checks would.
  EXPECT_NE(std::string(store_links::kMoreGames).find("/store/apps/developer?id="), std::string::npos);
  EXPECT_NE(std::string(store_links::kRateUs).find("/store/apps/details?id="), std::string::npos);

  // The text holds a web address but begins with '-', so it is refused: the count stays at 3 and
  // one line is logged.
  links.RateUsLink = "-o /tmp/x https://example.com";
  links.RateUS();
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_EQ(logLinesContaining("Open URL refused: it begins with '-'"), 1);
}

}  // namespace
}  // namespace frontend_test
