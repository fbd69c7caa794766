#include "platform/media/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/media/runtime_pictures.h"

namespace engine {
namespace {

constexpr std::size_t kBudgetBytes = 256u << 20;
constexpr std::uint64_t kKeepFrames = 120;  // a raster drawn within this many frames is never evicted
constexpr int kMaxTexels = 4096;
// How much larger than wanted a raster may be and still be used; linear
// filtering scales down by this much without visible loss.
constexpr float kReuseFactor = 1.5f;

// The number of an SVG attribute ("width", "height"), px units assumed.
std::optional<float> attribute(const std::string& tag, const std::string& name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string::npos) {
    const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t');
    std::size_t eq = at + name.size();
    if (startsWord && eq < tag.size() && tag[eq] == '=') {
      const char quote = tag[eq + 1];
      const std::size_t end = tag.find(quote, eq + 2);
      if (end == std::string::npos) return std::nullopt;
      std::istringstream in(tag.substr(eq + 2, end - eq - 2));
      float v = 0;
      if (in >> v) return v;
      return std::nullopt;
    }
    at += name.size();
  }
  return std::nullopt;
}

std::optional<Vec2> svgSize(const std::string& text) {
  const std::size_t open = text.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const std::size_t close = text.find('>', open);
  const std::string tag = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
  auto w = attribute(tag, "width"), h = attribute(tag, "height");
  if (w && h && *w > 0 && *h > 0) return Vec2{*w, *h};
  const std::size_t vb = tag.find("viewBox=");
  if (vb != std::string::npos) {
    std::istringstream in(tag.substr(vb + 9));
    float x = 0, y = 0, vw = 0, vh = 0;
    if (in >> x >> y >> vw >> vh && vw > 0 && vh > 0) return Vec2{vw, vh};
  }
  return std::nullopt;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir)
    : renderer_(renderer), artDir_(std::move(artDir)) {}

SpriteCache::~SpriteCache() {
  for (auto& [name, s] : sources_)
    if (s.png.texture) SDL_DestroyTexture(s.png.texture);
  for (auto& [key, r] : rasters_) SDL_DestroyTexture(r.tex.texture);
  if (white_.texture) SDL_DestroyTexture(white_.texture);
  if (dot_.texture) SDL_DestroyTexture(dot_.texture);
}

int SpriteCache::bucketWidth(float wanted) {
  if (!(wanted > 0)) return 1;
  // Clamped while still a float: a scene can ask for any size, and converting a
  // value past int's range is undefined.
  if (!(wanted < static_cast<float>(kMaxTexels))) return kMaxTexels;
  if (wanted <= 32) return std::max(1, static_cast<int>(std::ceil(wanted - 1e-3f)));
  const double steps = std::ceil(std::log2(static_cast<double>(wanted)) * 16.0 - 1e-6);
  return std::min(kMaxTexels, static_cast<int>(std::ceil(std::exp2(steps / 16.0) - 1e-6)));
}

SpriteCache::Texture SpriteCache::upload(SDL_Surface* surface) {
  Texture t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.width = surface->w;
    t.height = surface->h;
  }
  SDL_FreeSurface(surface);
  return t;
}

SpriteCache::Source& SpriteCache::source(const std::string& name) {
  auto it = sources_.find(name);
  if (it != sources_.end()) return it->second;
  if (!name.empty() && name.front() == kRuntimePicturePrefix) {
    SDL_Surface* picture = findRuntimePicture(name);
    SDL_Surface* copy = picture ? SDL_DuplicateSurface(picture) : nullptr;
    if (!copy) {
      // Not made yet (or gone): not remembered, so a later draw finds it.
      static Source missing;
      missing = Source{};
      return missing;
    }
    Source& s = sources_[name];
    s.png = upload(copy);
    s.natural = {static_cast<float>(s.png.width), static_cast<float>(s.png.height)};
    s.found = s.png.texture != nullptr;
    return s;
  }
  Source& s = sources_[name];
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
    log("Sprite '" + name + "' is not a name under the art folder (no '..', no leading '/').");
    return s;
  }
  for (const char* ext : {".svg", ".png"}) {
    std::filesystem::path p = artDir_ / (name + ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) continue;
    s.path = p;
    s.svg = std::string(ext) == ".svg";
    break;
  }
  if (s.path.empty()) {
    log("Sprite '" + name + "' not found: no " + name + ".svg or .png under " + artDir_.string() +
        "; drawing its plain colour instead.");
    return s;
  }
  if (s.svg) {
    std::ifstream in(s.path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    s.svgText = ss.str();
    auto size = svgSize(s.svgText);
    if (!size) {
      log("Sprite '" + name + "': " + s.path.string() + " has no width/height or viewBox; it can't be drawn.");
      return s;
    }
    s.natural = *size;
    s.found = true;
  } else {
    SDL_Surface* surface = IMG_Load(s.path.string().c_str());
    if (!surface) {
      log("Sprite '" + name + "': " + s.path.string() + " can't be read (" + SDL_GetError() + ").");
      return s;
    }
    s.png = upload(surface);
    s.natural = {static_cast<float>(s.png.width), static_cast<float>(s.png.height)};
    s.found = s.png.texture != nullptr;
  }
  return s;
}

std::optional<Vec2> SpriteCache::naturalSize(const std::string& name) {
  const Source& s = source(name);
  if (!s.found) return std::nullopt;
  return s.natural;
}

const SpriteCache::Texture* SpriteCache::get(const std::string& name, float pixelWidth, float pixelHeight) {
  Source& s = source(name);
  if (!s.found) return nullptr;
  if (!s.svg) return &s.png;
  // One raster per width; SVGs keep their proportions and a stretched draw
  // scales the raster down along the other axis.
  const float scale = std::max(pixelWidth / s.natural.x, pixelHeight / s.natural.y);
  const float wanted = s.natural.x * scale;
  int width = bucketWidth(wanted);
  // A tall, narrow picture must not get a raster taller than the limit either.
  const float widest = static_cast<float>(kMaxTexels) * std::min(1.0f, s.natural.x / s.natural.y);
  if (static_cast<float>(width) > widest) width = std::max(1, static_cast<int>(std::floor(widest)));
  if (!(wanted <= widest) && !s.clampLogged) {
    s.clampLogged = true;
    log("Sprite '" + name + "' is drawn larger than a picture can be rasterised (" + std::to_string(kMaxTexels) +
        " texels a side); it is drawn from a smaller raster.");
  }
  auto key = std::make_pair(name, width);
  if (auto it = rasters_.find(key); it != rasters_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.tex;
  }
  // A raster a little larger than wanted is drawn scaled down instead of
  // rasterising again: a slide in depth (the face close-up) changes the size
  // every frame, and rasterising a dressed model at each step stalls the slide.
  auto same = [&name](const auto& it) { return it->first.first == name; };
  for (auto it = rasters_.lower_bound(key); it != rasters_.end() && same(it); ++it) {
    if (static_cast<float>(it->first.second) > static_cast<float>(width) * kReuseFactor) break;
    it->second.lastUsed = frame_;
    return &it->second.tex;
  }
  // Growing (a smaller raster of it was drawn a frame or two ago): rasterise
  // ahead of the growth, so the next frames of the slide find it.
  for (auto it = rasters_.lower_bound(std::make_pair(name, 0)); it != rasters_.end() && same(it); ++it) {
    const std::uint64_t used = it->second.lastUsed;
    if (it->first.second < width && used < frame_ && used + 2 >= frame_) {
      width = std::min(bucketWidth(wanted * kReuseFactor), std::max(1, static_cast<int>(std::floor(widest))));
      key.second = width;
      if (auto found = rasters_.find(key); found != rasters_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.tex;
      }
      break;
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(s.svgText.data(), static_cast<int>(s.svgText.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    log("Sprite '" + name + "': " + s.path.string() + " can't be drawn (" + SDL_GetError() + ").");
    s.found = false;
    return nullptr;
  }
  Raster r;
  r.tex = upload(surface);
  r.lastUsed = frame_;
  if (!r.tex.texture) return nullptr;
  bytes_ += static_cast<std::size_t>(r.tex.width) * static_cast<std::size_t>(r.tex.height) * 4;
  return &rasters_.emplace(key, r).first->second.tex;
}

void SpriteCache::endFrame() {
  ++frame_;
  if (bytes_ <= kBudgetBytes) return;
  std::vector<std::pair<std::uint64_t, std::pair<std::string, int>>> old;
  for (const auto& [key, r] : rasters_)
    if (frame_ - r.lastUsed > kKeepFrames) old.emplace_back(r.lastUsed, key);
  std::sort(old.begin(), old.end());
  for (const auto& [used, key] : old) {
    if (bytes_ <= kBudgetBytes) break;
    auto it = rasters_.find(key);
    bytes_ -= static_cast<std::size_t>(it->second.tex.width) * static_cast<std::size_t>(it->second.tex.height) * 4;
    SDL_DestroyTexture(it->second.tex.texture);
    rasters_.erase(it);
  }
}

const SpriteCache::Texture& SpriteCache::white() {
  if (!white_.texture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_ = upload(s);
  }
  return white_;
}

const SpriteCache::Texture& SpriteCache::dot() {
  if (!dot_.texture) {
    constexpr int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        // A solid core that fades out softly toward the rim.
        float a = d >= 1 ? 0 : (d < 0.55f ? 1 : 1 - (d - 0.55f) / 0.45f);
        a = a * a * (3 - 2 * a);
        px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<std::uint8_t>(a * 255 + 0.5f));
      }
    dot_ = upload(s);
  }
  return dot_;
}

}  // namespace engine
