// What the engine's drawing costs on top of SDL itself, measured in the same
// run on the same software renderer:
//   - one frame of a 1080 x 1920 scene with 300 sprites and 50 texts, against
//     a bare SDL loop that draws the same textures at the same places;
//   - a cold start to the first presented frame of the splash, against a bare
//     SDL program that opens a window and presents once (in-process, on the
//     current video driver; tools/bench_startup.sh times whole processes).
// The ratios are Engine / Bare of the pairs below.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/hooks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/media/display.h"
#include "platform/media/sprite_cache.h"
#include "platform/services/storage.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = RUNWAY_TEST_CONTENT;
const char* const kSprites[] = {"ui/sparkle", "ui/heel", "ui/vs_badge"};
constexpr int kSpriteCount = 300, kTextCount = 50;
constexpr float kSpriteSize = 96, kTextWidth = 360, kTextHeight = 60, kFontSize = 40;

// Where sprite i and text i sit, in canvas units from the bottom-left corner.
SDL_FPoint spriteAt(int i) {
  return {60.0f + static_cast<float>((i * 53) % 960), 80.0f + static_cast<float>((i * 97) % 1760)};
}
SDL_FPoint textAt(int i) {
  return {220.0f + static_cast<float>((i * 131) % 640), 100.0f + static_cast<float>((i * 173) % 1700)};
}
std::string textOf(int i) { return "Look number " + std::to_string(i); }

void quiet() {
  engine::setLogToStdout(false);
  static const fs::path data = fs::temp_directory_path() / "runway-bench-data";
  fs::create_directories(data);
  engine::setDataDir(data);
}

void BM_EngineFrame_300Sprites50Texts(benchmark::State& state) {
  quiet();
  runway::registerAllComponents();
  engine::Engine e;
  engine::Object& canvas = *e.addToScene(std::make_unique<engine::Object>("Canvas"));
  canvas.addComponent<engine::Canvas>();
  std::vector<engine::Object*> sprites;
  for (int i = 0; i < kSpriteCount; ++i) {
    engine::Object& o = *canvas.createChild("Sprite" + std::to_string(i));
    o.anchorMin = o.anchorMax = {0, 0};
    const SDL_FPoint p = spriteAt(i);
    o.localPosition = {p.x, p.y, 0};
    o.size = {kSpriteSize, kSpriteSize};
    auto& image = o.addComponent<engine::Image>();
    image.sprite = kSprites[i % 3];
    image.color = {255, static_cast<std::uint8_t>(155 + i % 100), 255, 255};
    sprites.push_back(&o);
  }
  for (int i = 0; i < kTextCount; ++i) {
    engine::Object& o = *canvas.createChild("Text" + std::to_string(i));
    o.anchorMin = o.anchorMax = {0, 0};
    const SDL_FPoint p = textAt(i);
    o.localPosition = {p.x, p.y, 0};
    o.size = {kTextWidth, kTextHeight};
    auto& text = o.addComponent<engine::Text>();
    text.text = textOf(i);
    text.fontSize = kFontSize;
    text.wrap = false;
  }
  engine::DisplayOptions options;
  options.contentDir = kContent;
  auto display = engine::createHeadlessDisplay(options);
  e.frame(1.0 / 60.0);
  display->present(e);  // rasterise once, as any first frame does
  int tick = 0;
  for (auto _ : state) {
    // Something moves every frame, so every frame is really drawn.
    sprites[static_cast<std::size_t>(tick % kSpriteCount)]->localPosition.x += (tick % 2) ? 1.0f : -1.0f;
    ++tick;
    e.frame(1.0 / 60.0);
    display->present(e);
  }
}
BENCHMARK(BM_EngineFrame_300Sprites50Texts)->Unit(benchmark::kMillisecond);

void BM_BareSdlFrame_300Sprites50Texts(benchmark::State& state) {
  quiet();
  if (!TTF_WasInit()) TTF_Init();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  // The same textures: the SVGs rasterised at the engine's size step for
  // 96 units, the texts rendered white at the same pixel size.
  std::vector<SDL_Texture*> pictures;
  const int width = engine::SpriteCache::bucketWidth(kSpriteSize);
  for (const char* name : kSprites) {
    SDL_RWops* rw = SDL_RWFromFile((kContent / "art" / (std::string(name) + ".svg")).string().c_str(), "rb");
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_FreeSurface(s);
    pictures.push_back(t);
  }
  TTF_Font* font = TTF_OpenFont((kContent / "fonts" / "Quicksand-Bold.ttf").string().c_str(), static_cast<int>(kFontSize));
  std::vector<SDL_Texture*> texts;
  std::vector<SDL_FRect> textRects;
  for (int i = 0; i < kTextCount; ++i) {
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, textOf(i).c_str(), SDL_Color{255, 255, 255, 255}, 0);
    const SDL_FPoint p = textAt(i);
    textRects.push_back({p.x - s->w * 0.5f, 1920 - p.y - s->h * 0.5f, static_cast<float>(s->w), static_cast<float>(s->h)});
    texts.push_back(SDL_CreateTextureFromSurface(r, s));
    SDL_SetTextureBlendMode(texts.back(), SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 27, 14, 34, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kSpriteCount; ++i) {
      SDL_Texture* t = pictures[static_cast<std::size_t>(i % 3)];
      SDL_SetTextureColorMod(t, 255, static_cast<Uint8>(155 + i % 100), 255);
      SDL_SetTextureAlphaMod(t, 255);
      const SDL_FPoint p = spriteAt(i);
      const SDL_FRect dst{p.x - kSpriteSize / 2, 1920 - p.y - kSpriteSize / 2, kSpriteSize, kSpriteSize};
      SDL_RenderCopyF(r, t, nullptr, &dst);
    }
    for (int i = 0; i < kTextCount; ++i) {
      SDL_SetTextureColorMod(texts[static_cast<std::size_t>(i)], 40, 20, 40);
      SDL_RenderCopyF(r, texts[static_cast<std::size_t>(i)], nullptr, &textRects[static_cast<std::size_t>(i)]);
    }
    benchmark::DoNotOptimize(target->pixels);
  }
  for (auto* t : pictures) SDL_DestroyTexture(t);
  for (auto* t : texts) SDL_DestroyTexture(t);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_BareSdlFrame_300Sprites50Texts)->Unit(benchmark::kMillisecond);

// From nothing to the splash's first presented frame: content and scene
// loaded, window and renderer made, every picture rasterised, drawn, shown.
void BM_EngineColdStartToSplashFrame(benchmark::State& state) {
  quiet();
  runway::registerAllComponents();
  for (auto _ : state) {
    engine::Engine e;
    engine::SceneLoader loader(kContent);
    e.setSceneList(loader.readSceneList());
    e.setSceneSource(loader.source());
    if (!e.loadSceneNow("Splash")) state.SkipWithError("the splash could not be loaded");
    engine::DisplayOptions options;
    options.contentDir = kContent;
    auto display = engine::createWindowDisplay(options);
    if (!display) {
      state.SkipWithError("no window could be opened");
      break;
    }
    display->pumpEvents();
    e.frame(1.0 / 60.0);
    display->present(e);
  }
}
BENCHMARK(BM_EngineColdStartToSplashFrame)->Unit(benchmark::kMillisecond);

void BM_BareSdlWindowFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
      state.SkipWithError("no window could be opened");
      break;
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    SDL_SetRenderDrawColor(r, 27, 14, 34, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}
BENCHMARK(BM_BareSdlWindowFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
