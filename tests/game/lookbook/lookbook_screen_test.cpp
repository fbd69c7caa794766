// The shipped lookbook scene: thumbnails newest first, the empty state, and
// Share writing a picture the player can open, named by the game alone.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <stdlib.h>
#include <time.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../progress/progress_fixture.h"
#include "sample_look.h"
#include "game/game_components.h"
#include "game/lookbook/lookbook_screen.h"
#include "platform/core/service_locator.h"
#include "platform/data/scene_loader.h"
#include "platform/media/picture_writer.h"
#include "platform/services/held_writer.h"
#include "platform/platform_components.h"
#include "platform/ui/button.h"
#include "platform/ui/geometry.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"

namespace lookbook_test {
namespace {

namespace fs = std::filesystem;
using lookbook::Look;
using lookbook::Lookbook;

// Runs the shipped scenes on a real engine with the shipped content, over the saved-progress
// fixture it derives from. Most tests add looks to the Lookbook, call open(), press buttons
// through their components and then read the texts, the files or the log. The looks go in before
// open(), so the scene starts with them in place.
class LookbookScreenTest : public progress_test::ProgressTest {
 protected:
  // No scene is loaded here, which leaves each test free to fill the lookbook first. The component
  // types, scene list and scene source are set up before any test calls loadSceneNow.
  void SetUp() override {
    ProgressTest::SetUp();
    engine::registerPlatformComponents();
    runway::registerGameComponents();
    engine.setSceneList(loader.readSceneList());
    engine.setSceneSource(loader.source());
    engine::UiSystem::install(engine);
  }

  // Runs one frame after loading, so callers get a screen that has already had its first step. The
  // reference belongs to the loaded scene and must not be used after another scene replaces it.
  LookbookScreen& open() {
    EXPECT_TRUE(engine.loadSceneNow("Lookbook"));
    engine.frame(1.0 / 60.0);
    auto* screen = engine.find("Canvas/Lookbook")->getComponent<LookbookScreen>();
    return *screen;
  }
  // ASSERT_NE leaves only this helper, so a caller carries on after an unreadable file. The size
  // checks are EXPECTs so that the surface is still freed when one fails.
  static void expectPicture(const fs::path& file) {
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, LookShare::kShareWidth);
    EXPECT_EQ(png->h, LookShare::kShareHeight);
    SDL_FreeSurface(png);
  }
  std::string text(const std::string& path) { return engine.find(path)->getComponent<engine::Text>()->text; }

  // Members are destroyed in reverse order: the writer first, then the engine, and last the loader
  // whose source the engine was given.
  engine::SceneLoader loader{RUNWAY_TEST_CONTENT};
  engine::Engine engine;
  engine::ScopedService<engine::PictureWriter> writer{
      std::make_unique<engine::PictureWriter>(RUNWAY_TEST_CONTENT, engine::Color{0, 0, 0, 255})};
};

TEST_F(LookbookScreenTest, AnEmptyLookbookSaysSo) {
  LookbookScreen& screen = open();
  EXPECT_EQ(screen.lookCount, 0);
  EXPECT_TRUE(engine.find("Canvas/Empty")->activeInHierarchy());
  EXPECT_EQ(engine.find("Canvas/Grid/Content")->childCount(), 0u);
  screen.Share();  // nothing open: nothing written
  // The folder itself must be absent, so a share with nothing open may not even create it.
  EXPECT_FALSE(fs::exists(folder / "looks"));
  // Its button leads to a contest: the mode picker.
  engine::Object* play = engine.find("Canvas/Empty/Play");
  ASSERT_NE(play, nullptr);
  play->getComponent<engine::Button>()->press();
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(engine.activeSceneName(), "Selection");
}

TEST_F(LookbookScreenTest, ThumbnailsAreNewestFirstAndShareWritesTheOpenLook) {
  // The second argument is the player's total, shown against 30000. 28000 loses, hence "Runner-up"
  // below; 31000 wins. The bridal look is added first, so it is Look1 and the saga look is Look0.
  Lookbook::Add(sampleLook("BridalFashiomMode", 28000));
  Lookbook::Add(sampleLook("FashionSagaMode", 31000));
  LookbookScreen& screen = open();
  EXPECT_EQ(screen.lookCount, 2);
  EXPECT_FALSE(engine.find("Canvas/Empty")->activeInHierarchy());
  EXPECT_EQ(text("Canvas/Grid/Content/Look0/Mode"), "Fashion Saga");
  EXPECT_EQ(text("Canvas/Grid/Content/Look0/Totals"), "31000  vs  30000");
  EXPECT_EQ(text("Canvas/Grid/Content/Look1/Result"), "Runner-up");
  // The thumbnail's model wears the look's layers and nothing else.
  engine::Object* model = engine.find("Canvas/Grid/Content/Look1/Backdrop/Model");
  EXPECT_TRUE(model->find("Dress")->activeSelf());
  EXPECT_EQ(model->find("Dress")->getComponent<engine::Image>()->sprite, "wardrobe/BridalFashiomMode/Dress_01");
  EXPECT_FALSE(model->find("Hair")->activeSelf());

  engine.find("Canvas/Grid/Content/Look1")->getComponent<engine::Button>()->press();
  // openLook counts in the grid's order, newest first, so 1 is the bridal look.
  EXPECT_EQ(screen.openLook, 1);
  EXPECT_TRUE(engine.find("Canvas/Detail")->activeInHierarchy());
  EXPECT_EQ(text("Canvas/Detail/Card/Plate/Mode"), "Bridal Fashion");
  engine.frame(1.0 / 60.0);

  screen.Share();
  // A copy, because the second Share below overwrites lastShared.
  const fs::path first = screen.sharer->lastShared;
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.parent_path(), folder / "looks");
  EXPECT_TRUE(first.filename().string().starts_with("look-")) << first;
  // The final number follows the order of adding, not the place in the grid: this look was added
  // first. That it equals openLook here is chance.
  EXPECT_TRUE(first.filename().string().ends_with("-BridalFashiomMode-1.png")) << first;
  // Where in the player's words; the path is in the log.
  EXPECT_EQ(text("Canvas/Detail/Toast"), "Look saved in your Looks folder");
  EXPECT_TRUE(logLinesContaining("shared as " + first.string()) == 1);

  expectPicture(first);

  screen.Share();  // the same look again, the same second: a file of its own
  EXPECT_NE(screen.sharer->lastShared, first.string());
  EXPECT_TRUE(fs::exists(first));
}

// In a window the picture's write (a sync of a megabyte or so) waits for the
// data folder's writer instead of holding up the frame; a second Share
// meanwhile still gets a name of its own.
TEST_F(LookbookScreenTest, InAWindowSharedPicturesAreWrittenOffTheFrame) {
  Lookbook::Add(sampleLook("FashionDivaMode", 31000));
  LookbookScreen& screen = open();
  engine.find("Canvas/Grid/Content/Look0")->getComponent<engine::Button>()->press();
  engine.frame(1.0 / 60.0);
  // Switched on only now, after the look was added and the scene opened, so just the shared
  // pictures go through the background writer.
  engine::dataWriter().setBackground(true);
  std::vector<fs::path> shared;
  {
    // Holding the writer makes the missing file below certain rather than a matter of timing.
    engine::testkit::HeldWriter held(engine::dataWriter());
    for (int i = 0; i < 2; ++i) {
      screen.Share();
      shared.push_back(screen.sharer->lastShared);
      EXPECT_FALSE(fs::exists(shared.back())) << "written on the frame";
    }
    // Neither file is on disk yet, so a name cannot be made unique by looking in the folder alone.
    EXPECT_NE(shared[0], shared[1]);
  }
  // The hold ended with the block above. The pictures are opened only after the switch back, when
  // both writes are expected to be complete.
  engine::dataWriter().setBackground(false);
  for (const fs::path& file : shared) expectPicture(file);
}

// The renderer stretches a picture to its rectangle, so a card shown at other
// proportions than it was drawn at bends its rounded corners and its rim.
TEST_F(LookbookScreenTest, EveryCardIsShownAtItsPicturesOwnProportions) {
  Lookbook::Add(sampleLook("BridalFashiomMode", 28000));
  open();
  engine.find("Canvas/Grid/Content/Look0")->getComponent<engine::Button>()->press();
  engine.frame(1.0 / 60.0);
  int cards = 0;
  // Hidden objects count too: with a look in the book the empty note is inactive, yet its card is
  // still measured.
  for (const engine::Image* image : engine.find("Canvas")->getComponentsInChildren<engine::Image>(engine::Inactive::Include)) {
    if (!image->sprite.starts_with("ui/panel_card")) continue;
    SCOPED_TRACE(image->object().path() + " shows " + image->sprite);
    std::ifstream file(fs::path(RUNWAY_TEST_CONTENT) / "art" / (image->sprite + ".svg"));
    std::stringstream svg;
    svg << file.rdbuf();
    // Kept in a named string because the match results point into it.
    const std::string text = svg.str();
    const std::regex sizeAttributes(R"re(width="([0-9.]+)" height="([0-9.]+)")re");
    std::smatch size;
    ASSERT_TRUE(std::regex_search(text, size, sizeAttributes));
    const float drawn = std::stof(size[1]) / std::stof(size[2]);
    const engine::Rect shown = engine::geometryOf(image->object()).screenBounds();
    // The tolerance is relative, 2% of the drawn ratio: a picture drawn at 1.5 may be shown
    // between 1.47 and 1.53.
    EXPECT_NEAR(shown.width() / shown.height(), drawn, drawn * 0.02f);
    ++cards;
  }
  // Without a minimum the test would pass if no sprite matched the prefix and the loop checked
  // nothing.
  EXPECT_GE(cards, 4) << "the template, a thumbnail, the large look's plate and the empty note";
}

TEST_F(LookbookScreenTest, TheResultPanelSharesTheLookJustJudgedFromItsHiddenCard) {
  ASSERT_TRUE(engine.loadSceneNow("FashionDivaMode"));
  auto* share = engine.find("Canvas/LevelComplete/Share")->getComponent<LookShare>();
  engine::Object* card = engine.find("Canvas/ShareCard");
  share->Share();  // before any contest was judged
  EXPECT_TRUE(share->lastShared.empty());
  EXPECT_EQ(logLinesContaining("holds no look yet"), 1);

  // An older look of another mode, which must not be the one shared: the name below has to end in
  // the second look's mode and number.
  Lookbook::Add(sampleLook("BridalFashiomMode", 1));
  Lookbook::Add(sampleLook("FashionDivaMode", 31000));
  share->Share();
  ASSERT_FALSE(share->lastShared.empty());
  EXPECT_TRUE(share->lastShared.ends_with("-FashionDivaMode-2.png")) << share->lastShared;
  expectPicture(share->lastShared);
  EXPECT_FALSE(card->activeSelf()) << "the card is shown for the drawing only";
  EXPECT_EQ(card->getComponent<LookCard>()->totals->text, "31000  vs  30000");
}

TEST_F(LookbookScreenTest, TheGridGrowsPastTheViewAndScrolls) {
  // Totals run from 29000 to 29006 in order of adding, so the first one, 29000, ends up as Look6.
  for (int i = 0; i < 7; ++i) Lookbook::Add(sampleLook("DressUpDashMode", 29000 + i));
  LookbookScreen& screen = open();
  const engine::Object* grid = engine.find("Canvas/Grid");
  const engine::Object* content = engine.find("Canvas/Grid/Content");
  EXPECT_EQ(content->childCount(), 7u);
  EXPECT_GT(content->size.y, grid->size.y) << "four rows of cards do not fit the view";
  EXPECT_EQ(text("Canvas/Grid/Content/Look6/Totals"), "29000  vs  30000") << "the oldest comes last";
  auto* view = engine.find("Canvas/Grid")->getComponent<engine::ScrollRect>();
  view->setVerticalNormalizedPosition(0);  // to the bottom
  engine.frame(1.0 / 60.0);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0, 0.01);
  EXPECT_EQ(screen.lookCount, 7);
}

// The time zone belongs to the whole process, and tzset makes each change to TZ take effect. The
// checks are EXPECTs, so the clean-up at the end runs even after a failure.
TEST_F(LookbookScreenTest, DatesAreShownInTheDevicesTime) {
  struct Case {
    const char* kept;
    const char* shown;
  };
  setenv("TZ", "UTC", 1);
  tzset();
  // Text that is not exactly a UTC stamp comes back unchanged; a single trailing character is
  // enough for that.
  for (const Case& c : {Case{"2026-12-23T01:40:09Z", "2026-12-23 01:40"}, Case{"yesterday", "yesterday"},
                        Case{"2026-12-23T01:40:09Zx", "2026-12-23T01:40:09Zx"}, Case{"", ""}})
    EXPECT_EQ(LookCard::dateText(c.kept), c.shown) << c.kept;
  setenv("TZ", "IST-5:30", 1);  // UTC+5:30 as a rule, so no time-zone files are needed
  tzset();
  // 23:40 plus 5:30 is 29:10, which is 05:10 on the next day, so the date has to move as well as
  // the hour.
  EXPECT_EQ(LookCard::dateText("2026-12-23T23:40:00Z"), "2026-12-24 05:10");
  unsetenv("TZ");
  tzset();
}

TEST_F(LookbookScreenTest, SharedNamesAreBuiltFromTheGamesOwnParts) {
  struct Case {
    std::string mode;
    int number;
    std::string name;
  };
  const std::int64_t at = 1766453400;  // 2025-12-23 01:30:00 UTC
  // A mode the game does not know becomes "Look" as a whole rather than being stripped of odd
  // characters, and a negative number becomes 0.
  for (const Case& c : {Case{"FashionDivaMode", 7, "look-20251223-013000-FashionDivaMode-7.png"},
                        Case{"../../../etc/passwd", 3, "look-20251223-013000-Look-3.png"},
                        Case{"Fashion Diva Mode; rm -rf ~", 2, "look-20251223-013000-Look-2.png"},
                        Case{"FashionSagaMode", -5, "look-20251223-013000-FashionSagaMode-0.png"}}) {
    SCOPED_TRACE(c.mode);
    Look l = sampleLook(c.mode, 1);
    l.number = c.number;
    // The time is passed in, which keeps the names repeatable. Comparing the full path also shows
    // that the slashes in a mode do not move the file out of the folder.
    EXPECT_EQ(LookShare::sharePath(folder.path(), l, at), folder / c.name);
  }
}

}  // namespace
}  // namespace lookbook_test
