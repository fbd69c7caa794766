#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/contest/mode_controller.h"
#include "game/game_components.h"
#include "game/widgets/item_info.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/media/scene_pictures.h"
#include "platform/platform_components.h"
#include "platform/ui/geometry.h"

namespace {

// Widths at which the scene's preload asks for a picture.
std::vector<float> widthsOf(const std::vector<engine::PictureUse>& uses, const std::string& picture) {
  std::vector<float> out;
  for (const auto& u : uses)
    if (u.sprite == picture) out.push_back(u.size.x);
  std::sort(out.begin(), out.end());
  return out;
}

// A contest scene built ahead of its load names each strip's item pictures
// (the icons the mode sets when it starts), and the first items' pictures on
// the model at the full figure and, for the face categories, at the size the
// close-up shows them: none of them is rasterised on the frame that first
// shows it.
template <class M>
void expectWardrobePictures(const std::string& scene) {
  SCOPED_TRACE(scene);
  engine::SceneLoader loader{RUNWAY_TEST_CONTENT};
  std::unique_ptr<engine::Object> root = loader.buildScene(scene);
  ASSERT_TRUE(root);
  const auto modes = root->getComponentsInChildren<M>(engine::Inactive::Include);
  ASSERT_EQ(modes.size(), 1u);
  const std::vector<engine::PictureUse> uses = engine::scenePictures(*root);
  int shownStrips = 0;
  for (int c = 0; c < M::kCategories; ++c) {
    const auto& row = *M::rowOf(c);
    SCOPED_TRACE(row.name);
    const auto& pictures = modes[0]->sprites[static_cast<std::size_t>(c)];
    ASSERT_GT(pictures.size(), 4u);
    // Further along the strip: only its icon until the player scrolls to it.
    EXPECT_EQ(widthsOf(uses, pictures.back()).size(), 1u);
    // Near the start: the icon, the model at the full figure, and the
    // close-up where the category slides there.
    const engine::Object* strip = (modes[0]->uIElements.*(row.strip)).get();
    ASSERT_TRUE(strip);
    const auto items = strip->getComponentsInChildren<ItemInfo>(engine::Inactive::Include);
    ASSERT_GT(items.size(), 1u);
    ASSERT_TRUE(items[1]->itemIcon);
    const float icon = engine::drawnSize(engine::geometryOf(items[1]->itemIcon->object())).x;
    // Only the strip shown at the start is made into textures ahead; the
    // others wait on disk until their category is chosen.
    const auto iconUse = std::find_if(uses.begin(), uses.end(), [&](const engine::PictureUse& u) {
      return u.sprite == pictures[1] && u.size.x == icon;
    });
    ASSERT_NE(iconUse, uses.end());
    const bool shown = strip == modes[0]->uIElements.dressScroller.get();
    EXPECT_EQ(iconUse->later, !shown);
    shownStrips += shown ? 1 : 0;
    std::vector<float> model = widthsOf(uses, pictures[1]);
    const auto iconAt = std::find(model.begin(), model.end(), icon);
    ASSERT_NE(iconAt, model.end());
    model.erase(iconAt);
    ASSERT_EQ(model.size(), row.slide == contest::Slide::CloseUp ? 2u : 1u);
    if (row.slide == contest::Slide::CloseUp) {
      EXPECT_GT(model[1], model[0] * 2);
    }
  }
  EXPECT_EQ(shownStrips, 1);
}

TEST(WardrobePictures, EveryModeNamesItsItemPicturesAheadOfItsStart) {
  engine::setLogToStdout(false);
  engine::registerPlatformComponents();
  runway::registerGameComponents();
  expectWardrobePictures<BridalFashiomMode>("BridalFashiomMode");
  expectWardrobePictures<DressUpDashMode>("DressUpDashMode");
  expectWardrobePictures<FashionDivaMode>("FashionDivaMode");
  expectWardrobePictures<FashionSagaMode>("FashionSagaMode");
}

}  // namespace
