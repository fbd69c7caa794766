// The first scene's pictures, rasterised when the page is built, for the
// screen sizes listed: a phone of one of those sizes reads them from the
// first package instead of rasterising them before its first frame (without
// threads that is most of the start). Built like the page and run under
// node, so they are made by the very code the game runs, and read back as
// entries of a raster cache that is never written to (start_steps.cpp).
//   runway_first_rasters CONTENT OUT WIDTHxHEIGHT...          make them
//   runway_first_rasters --check CONTENT OUT WIDTHxHEIGHT...  the shipped ones hold every picture the first
//                                                             frame asks for, each the pixels a raster made now has
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/hooks.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/media/canvas_renderer.h"
#include "platform/media/rasterizer.h"
#include "platform/media/scene_pictures.h"
#include "platform/media/sprite_cache.h"

namespace fs = std::filesystem;

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
  const auto row = static_cast<std::size_t>(a.w) * a.format->BytesPerPixel;
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const char*>(a.pixels) + static_cast<std::ptrdiff_t>(y) * a.pitch,
                    static_cast<const char*>(b.pixels) + static_cast<std::ptrdiff_t>(y) * b.pitch, row) != 0)
      return false;
  return true;
}

// Each shipped entry against a raster made now of the SVG its name is the key of.
int checkPixels(const fs::path& art, const fs::path& out) {
  std::map<std::string, std::pair<std::string, std::string>> byDigest;  // key without width -> name, text
  for (const auto& e : fs::recursive_directory_iterator(art)) {
    if (e.path().extension() != ".svg") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = engine::RasterDiskCache::keyFor(text, 1);
    byDigest[key.substr(0, key.find('-'))] = {fs::relative(e.path(), art).replace_extension().string(), text};
  }
  engine::RasterDiskCache shipped(out, engine::RasterDiskCache::kDefaultBudgetBytes, true);
  engine::Rasterizer fresh({});
  int entries = 0, bad = 0;
  for (const auto& e : fs::directory_iterator(out)) {
    const std::string stem = e.path().stem().string();
    const auto dash = stem.find('-');
    const auto it = byDigest.find(stem.substr(0, dash));
    const int width = dash == std::string::npos ? 0 : std::atoi(stem.c_str() + dash + 1);
    ++entries;
    if (it == byDigest.end() || width <= 0) {
      std::cerr << e.path().string() << ": the raster of no picture of the content\n";
      ++bad;
      continue;
    }
    Surface read(shipped.load(stem, width));
    engine::Rasterizer::Finished made = fresh.rasterise(it->second.first, width, it->second.second);
    Surface now(made.surface);
    if (!read || !now || !samePixels(*read, *now)) {
      std::cerr << e.path().string() << " (" << it->second.first << " at " << width
                << "): not the pixels it rasterises to now\n";
      ++bad;
    }
  }
  std::cout << entries << " shipped rasters, " << bad << " wrong\n";
  return bad || !entries ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc > 1 && std::string(argv[1]) == "--check";
  if (argc < 4 + (check ? 1 : 0)) {
    std::cerr << "usage: runway_first_rasters [--check] CONTENT OUT WIDTHxHEIGHT...\n";
    return 2;
  }
  const fs::path content = argv[1 + check], out = argv[2 + check];
  engine::setLogToStdout(false);
  runway::registerAllComponents();
  engine::SceneLoader loader(content);
  const std::string scene = loader.readFirstScene();
  const std::unique_ptr<engine::Object> tree = loader.buildScene(scene);
  const std::vector<engine::PictureUse> uses = engine::scenePictures(*tree);
  if (!check) {
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out);
  }
  engine::SpriteCacheOptions options;
  options.diskCache = out;
  options.diskCacheReadOnly = check;
  engine::SpriteCache sprites(nullptr, content / "art", options);
  for (int i = 3 + check; i < argc; ++i) {
    int w = 0, h = 0;
    if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
      std::cerr << "runway_first_rasters: '" << argv[i] << "' is no WIDTHxHEIGHT\n";
      return 2;
    }
    // As the start asks for them once its window is there (start_steps.cpp).
    engine::prefetchPictures(sprites, uses, engine::Letterbox::fit(w, h).scale);
  }
  const auto made = sprites.rasterizer().rasterisations();
  if (!check) {
    std::cout << "'" << scene << "': " << uses.size() << " pictures, " << made << " rasters in " << out.string()
              << "\n";
    return made ? 0 : 1;
  }
  if (made) std::cerr << "'" << scene << "': " << made << " of its rasters are not shipped (made again here)\n";
  return checkPixels(content / "art", out) || made ? 1 : 0;
}
