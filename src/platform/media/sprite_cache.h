#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// Pictures for one SDL renderer, by sprite name (a path under the art folder
// without extension; .svg is tried before .png). A PNG is loaded once at its
// own size. An SVG is rasterised at the pixel size it is drawn at, rounded
// up to the next of a few size steps so that a tweened size does not
// rasterise every frame, and each size is kept until it has not been drawn
// for a while and the cache is over its budget.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texels
  };
  // A texture of `name` to draw at about `pixelWidth` x `pixelHeight`; null
  // (logged once per name) when there is no such picture or it can't be read.
  const Texture* get(const std::string& name, float pixelWidth, float pixelHeight);
  // The picture's own size (its proportions), if it exists.
  std::optional<Vec2> naturalSize(const std::string& name);

  // A white square (plain colours) and a soft round dot (particles).
  const Texture& white();
  const Texture& dot();

  // Counts frames for eviction; call once per drawn frame.
  void endFrame();
  std::size_t rasterCount() const { return rasters_.size(); }
  std::size_t bytes() const { return bytes_; }

  // The raster width for a wanted width: exact below 32 texels, else the next
  // step of 2^(1/16) (about 4 % apart).
  static int bucketWidth(float wanted);

 private:
  struct Source {
    bool found = false;
    bool svg = false;
    std::filesystem::path path;
    std::string svgText;   // read once
    Vec2 natural{};
    Texture png;           // PNG: the one texture
    bool clampLogged = false;
  };
  struct Raster {
    Texture tex;
    std::uint64_t lastUsed = 0;
  };
  Source& source(const std::string& name);
  Texture upload(SDL_Surface* surface);

  SDL_Renderer* renderer_;
  std::filesystem::path artDir_;
  std::map<std::string, Source> sources_;
  std::map<std::pair<std::string, int>, Raster> rasters_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  Texture white_, dot_;
};

}  // namespace engine
