// The shipped scenes as a player sees them: every notice reads at a contrast
// of at least 4.5:1 against what is drawn behind it, each mode goes by one
// name, and Surprise me sparkles.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frontend_fixture.h"
#include "game/game_components.h"
#include "game/lookbook/look_share.h"
#include "platform/core/service_locator.h"
#include "platform/data/scene_loader.h"
#include "platform/media/audio.h"
#include "platform/media/display.h"
#include "platform/platform_components.h"
#include "platform/services/config.h"
#include "platform/media/particles.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace frontend_test {
namespace {

namespace fs = std::filesystem;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

double channel(double c) {
  c /= 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(double r, double g, double b) { return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b); }
double contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

struct Notice {
  const char* scene;
  const char* path;      // the Text's object
  const char* sample;    // the text to show when the scene leaves it empty
};

class ShippedScreen : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    std::string error;
    ASSERT_TRUE(config->loadFile(RUNWAY_TEST_FIXTURES "/promo/loopback_closed_port.json", error)) << error;
    engine::registerPlatformComponents();
    runway::registerGameComponents();
    engine::initAudio(engine::AudioBackend::Null, RUNWAY_TEST_CONTENT);
    engine.setSceneList(loader.readSceneList());
    engine.setSceneSource(loader.source());
  }

  Surface shot(const std::string& name) {
    const fs::path png = folder / (name + ".png");
    std::string error;
    EXPECT_TRUE(display->screenshot(engine, png, &error)) << error;
    Surface loaded(IMG_Load(png.string().c_str()));
    return loaded ? Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0)) : nullptr;
  }

  engine::ScopedService<engine::Config> config{std::make_unique<engine::Config>()};
  engine::SceneLoader loader{RUNWAY_TEST_CONTENT};
  engine::Engine engine;
  std::unique_ptr<engine::Display> display;
};

// A halo at least this share of the font size is what the letters are read against.
constexpr float kHalo = 0.08f;

// Measured on the drawn screen: the notice is drawn once with its text and
// once without, and the text's colour is compared with the pixels its
// letters cover.
TEST_F(ShippedScreen, EveryNoticeReadsAtLeastFourAndAHalfToOne) {
  const std::vector<Notice> notices = {
      {"Splash", "Canvas/LoadingLabel", nullptr},
      {"MyMainMenu", "Canvas/Hint", nullptr},
      {"MyMainMenu", "Canvas/LoadingPanel/Label", nullptr},
      {"Selection", "Canvas/AvatarPanel/Panel/NameField/Counter", nullptr},
      {"Selection", "Canvas/VsPanel/Status", nullptr},
      {"Selection", "Canvas/AdNotice/Label", nullptr},
      {"Selection", "Canvas/LoadingPanel/Label", nullptr},
      {"Lookbook", "Canvas/Empty/Heading", nullptr},
      {"Lookbook", "Canvas/Empty/Hint", nullptr},
      {"Lookbook", "Canvas/Detail/Toast", "Look saved to Pictures"},
      {"BridalFashiomMode", "Canvas/LevelComplete/ShareToast", "Look saved in your Looks folder"},
      {"BridalFashiomMode", "Canvas/NoVideo/Text", nullptr},
      {"BridalFashiomMode", "Canvas/LeaveDialog/Card/Body", nullptr},
      {"BridalFashiomMode", "Canvas/AdNotice/Card/Text", nullptr},
      {"BridalFashiomMode", "Canvas/NeedMoreCoins/Card/Message", nullptr},
      {"BridalFashiomMode", "Canvas/LoadingPanel/Loading", nullptr},
      {"FashionDivaMode", "Canvas/NoVideo/Text", nullptr},
      {"FashionDivaMode", "Canvas/LoadingPanel/Loading", nullptr},
  };
  engine::DisplayOptions options;
  options.contentDir = RUNWAY_TEST_CONTENT;
  options.fontDir = fs::path(RUNWAY_TEST_CONTENT) / "fonts";
  display = engine::createHeadlessDisplay(options);
  ASSERT_TRUE(display);

  std::string loaded;
  for (const Notice& n : notices) {
    SCOPED_TRACE(std::string(n.scene) + " " + n.path);
    if (loaded != n.scene) {
      ASSERT_TRUE(engine.loadSceneNow(n.scene));
      engine.frame(kStep);
      loaded = n.scene;
    }
    engine::Object* object = engine.find(n.path);
    ASSERT_NE(object, nullptr);
    auto* text = object->getComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    // Shown as the game shows it, and hidden again after, so the next notice
    // is measured over the scene alone.
    std::vector<engine::Object*> shown;
    for (engine::Object* o = object; o; o = o->parent())
      if (!o->activeSelf()) shown.push_back(o);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) (*it)->setActive(true);
    if (text->text.empty() && n.sample) text->text = n.sample;
    const engine::Color colour = text->color, outline = text->outlineColor;
    Surface with = shot("with");
    text->color.a = 0;
    text->outlineColor.a = 0;
    Surface without = shot("without");
    text->color = colour;
    text->outlineColor = outline;
    ASSERT_TRUE(with && without);

    // The letters' pixels: where the two frames differ. A see-through text
    // is its colour laid over what is behind it.
    const double alpha = colour.a / 255.0;
    const auto over = [&](double c, Uint32 behind) { return c * alpha + static_cast<double>(behind & 0xff) * (1 - alpha); };
    const bool halo = text->outlineWidth >= kHalo * text->fontSize;
    const double haloLuminance = luminance(outline.r, outline.g, outline.b);
    std::vector<double> ratios;
    for (int y = 0; y < with->h; ++y) {
      const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(with->pixels) + y * with->pitch);
      const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(without->pixels) + y * without->pitch);
      for (int x = 0; x < with->w; ++x) {
        if (a[x] == b[x]) continue;
        const Uint32 p = b[x];
        const double ground = luminance((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
        const double ink = luminance(over(colour.r, p >> 16), over(colour.g, p >> 8), over(colour.b, p));
        ratios.push_back(halo ? std::max(contrast(ink, ground), contrast(ink, haloLuminance)) : contrast(ink, ground));
      }
    }
    ASSERT_GT(ratios.size(), 50u) << "the text draws nothing";
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    EXPECT_GE(ratios[ratios.size() / 2], 4.5) << "\"" << text->text << "\"";
    for (engine::Object* o : shown) o->setActive(false);
  }
}

// The mode card says what the lookbook, the share card and its toast say.
TEST_F(ShippedScreen, EachModeGoesByOneName) {
  ASSERT_TRUE(engine.loadSceneNow("Selection"));
  engine.frame(kStep);
  for (const char* mode : {"BridalFashiomMode", "DressUpDashMode", "FashionDivaMode", "FashionSagaMode"}) {
    engine::Object* label = engine.find(std::string("Canvas/ModePanel/") + mode + "/Label");
    ASSERT_NE(label, nullptr) << mode;
    EXPECT_EQ(label->getComponent<engine::Text>()->text, LookCard::modeTitle(mode));
  }
}

TEST_F(ShippedScreen, SurpriseMeSparklesInEveryMode) {
  for (const char* mode : {"BridalFashiomMode", "DressUpDashMode", "FashionDivaMode", "FashionSagaMode"}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(engine.loadSceneNow(mode));
    engine.frame(kStep);
    engine::Object* shown = engine.find("Canvas/SurpriseSparkle");
    ASSERT_NE(shown, nullptr);
    auto* sparkle = shown->getComponent<engine::ParticleEffect>();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FALSE(sparkle->isPlaying());
    engine.find("Canvas/TopBar/SurpriseMe")->getComponent<engine::Button>()->press();
    engine.frame(kStep);
    EXPECT_GT(sparkle->particles().size(), 10u);
  }
}

}  // namespace
}  // namespace frontend_test
