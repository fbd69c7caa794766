// A strip's items must look different at the size a tile shows them: two
// items that differ only by a shade of brown read as the same item twice.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/media/rasterizer.h"

namespace fs = std::filesystem;

namespace {

// The tile's picture is about this many pixels on its longer side at 540 x 960.
constexpr int kTileSide = 96;
// Below this mean difference two pictures are the same item to a player's
// eye (colour on grey, over the pixels either one draws).
constexpr double kNearTwin = 0.1;
// A pixel fainter than this (a blush's fading edge) shows neither picture.
constexpr std::uint8_t kFaint = 32;

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
};

Picture rasterAtTileSize(engine::Rasterizer& raster, const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  // The picture's own size, to fit its longer side.
  auto attr = [&](const char* name) {
    const std::size_t tag = svg.find("<svg");
    const std::size_t at = svg.find(std::string(" ") + name + "=\"", tag);
    return at == std::string::npos ? 0.0 : std::stod(svg.substr(at + std::string(name).size() + 3));
  };
  const double nw = attr("width"), nh = attr("height");
  Picture out;
  if (nw <= 0 || nh <= 0) return out;
  const int width = std::max(1, static_cast<int>(std::lround(nw * kTileSide / std::max(nw, nh))));
  engine::Rasterizer::Finished f = raster.rasterise(file.string(), width, svg);
  if (!f.surface) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(f.surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(f.surface);
  if (!rgba) return out;
  out.w = rgba->w;
  out.h = rgba->h;
  out.rgba.resize(static_cast<std::size_t>(out.w * out.h * 4));
  for (int y = 0; y < out.h; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, out.w * 4,
                out.rgba.data() + static_cast<std::size_t>(y * out.w * 4));
  SDL_FreeSurface(rgba);
  return out;
}

// Mean over the pixels either picture draws of the largest channel
// difference, each composited over mid grey; 0 same, 1 black against white.
double difference(const Picture& a, const Picture& b) {
  const int w = std::min(a.w, b.w), h = std::min(a.h, b.h);
  double total = 0;
  int drawn = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &a.rgba[static_cast<std::size_t>((y * a.w + x) * 4)];
      const std::uint8_t* q = &b.rgba[static_cast<std::size_t>((y * b.w + x) * 4)];
      if (p[3] < kFaint && q[3] < kFaint) continue;
      ++drawn;
      double d = 0;
      for (int c = 0; c < 3; ++c) {
        const double pc = p[c] * p[3] + 128.0 * (255 - p[3]), qc = q[c] * q[3] + 128.0 * (255 - q[3]);
        d = std::max(d, std::abs(pc - qc) / (255.0 * 255.0));
      }
      total += d;
    }
  return drawn ? total / drawn : 0;
}

TEST(WardrobeArt, NoTwoItemsOfAStripLookAlike) {
  engine::Rasterizer raster({});
  const fs::path root = fs::path(RUNWAY_TEST_CONTENT) / "art" / "wardrobe";
  int strips = 0;
  for (const auto& mode : fs::directory_iterator(root)) {
    // Category -> its items' files, in item order.
    std::map<std::string, std::vector<fs::path>> byStrip;
    for (const auto& file : fs::directory_iterator(mode.path())) {
      const std::string stem = file.path().stem().string();
      const std::size_t cut = stem.rfind('_');
      if (file.path().extension() == ".svg" && cut != std::string::npos)
        byStrip[stem.substr(0, cut)].push_back(file.path());
    }
    for (auto& [category, files] : byStrip) {
      ++strips;
      std::sort(files.begin(), files.end());
      std::vector<Picture> pictures;
      for (const auto& f : files) {
        pictures.push_back(rasterAtTileSize(raster, f));
        ASSERT_GT(pictures.back().w, 0) << f;
      }
      for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j) {
          const double d = difference(pictures[i], pictures[j]);
          EXPECT_GE(d, kNearTwin) << mode.path().filename().string() << ' ' << files[i].stem().string()
                                  << " and " << files[j].stem().string() << " differ by " << d;
        }
    }
  }
  EXPECT_GE(strips, 40);
}

}  // namespace
