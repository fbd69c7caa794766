#include "platform/media/sprite_cache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/log.h"
#include "platform/media/image_library.h"
#include "platform/media/runtime_pictures.h"
#include "platform/services/config.h"
#include "platform/services/storage.h"

namespace engine {
namespace {

constexpr std::uint64_t kMb = 1u << 20;
constexpr int kRamShare = 16;  // the budget is this fraction of the device's memory
constexpr int kLeastBudgetMb = 48, kMostBudgetMb = 160;
constexpr int kMaxTexels = 4096;
// A picture drawn at the same size this many frames running holds still.
constexpr std::uint64_t kStillFrames = 3;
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

std::size_t textureBytes(const SpriteCache::Texture& t) {
  return static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
}

std::size_t surfaceBytes(const SDL_Surface* s) {
  return static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
}

std::string megabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / static_cast<double>(kMb));
  return text;
}

// Freed textures go back to the system, not only to the heap: otherwise the
// process holds the old scene's pages and the memory never settles.
void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

void declareTextureBudgetKey(Config& config) {
  config.declare(kTextureBudgetKey, ConfigType::Integer,
                 "MB of pictures kept in memory, " + std::to_string(kTextureBudgetMinMb) + " to " +
                     std::to_string(kTextureBudgetMaxMb) + " (default: a sixteenth of the device's memory, " +
                     std::to_string(kLeastBudgetMb) + " to " + std::to_string(kMostBudgetMb) + ")",
                 ConfigRange{kTextureBudgetMinMb, kTextureBudgetMaxMb});
}

std::uint64_t textureBudgetForRam(int systemRamMb) {
  const int share = std::max(systemRamMb, 0) / kRamShare;
  return static_cast<std::uint64_t>(std::clamp(share, kLeastBudgetMb, kMostBudgetMb)) * kMb;
}

std::uint64_t textureBudgetBytes(const Config& config, int systemRamMb) {
  const std::uint64_t device = textureBudgetForRam(systemRamMb);
  const nlohmann::json* set = config.find(kTextureBudgetKey);
  if (!set) return device;
  if (set->is_number_integer()) {
    const auto mb = set->get<std::int64_t>();
    if (mb >= kTextureBudgetMinMb && mb <= kTextureBudgetMaxMb) return static_cast<std::uint64_t>(mb) * kMb;
  }
  log(std::string("The setting '") + kTextureBudgetKey + "' must be a whole number of MB from " +
      std::to_string(kTextureBudgetMinMb) + " to " + std::to_string(kTextureBudgetMaxMb) + "; the device's " +
      std::to_string(device / kMb) + " MB are used instead.");
  return device;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir, Options options)
    : renderer_(renderer), artDir_(std::move(artDir)),
      budget_(options.budgetBytes ? options.budgetBytes : textureBudgetBytes(config(), SDL_GetSystemRAM())),
      rasterizer_(Rasterizer::Options{options.threads, options.diskCache, options.diskBudgetBytes,
                                      options.diskCacheReadOnly}) {}

SpriteCache::~SpriteCache() {
  destroyTextures();
  for (auto& [key, waiting] : arrived_) SDL_FreeSurface(waiting.surface);
}

void SpriteCache::destroyTextures() {
  for (auto& [name, s] : sources_)
    if (s.png.texture) SDL_DestroyTexture(s.png.texture);
  for (auto& [key, r] : rasters_) SDL_DestroyTexture(r.tex.texture);
  if (white_.texture) SDL_DestroyTexture(white_.texture);
  if (dot_.texture) SDL_DestroyTexture(dot_.texture);
  // PNGs and runtime pictures are read again for the next renderer; SVG
  // texts and sizes stay.
  std::erase_if(sources_, [](const auto& entry) { return entry.second.png.texture != nullptr; });
  rasters_.clear();
  bytes_ = fixedBytes_ = 0;
  white_ = dot_ = Texture{};
}

void SpriteCache::attachRenderer(SDL_Renderer* renderer) {
  if (renderer == renderer_) return;
  destroyTextures();
  renderer_ = renderer;
}

void SpriteCache::detachRenderer() {
  destroyTextures();
  renderer_ = nullptr;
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
  t.texture = renderer_ ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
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
    fixedBytes_ += textureBytes(s.png);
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
    // Absolute, as the data folder's reader takes a relative path for one in it.
    s.svgText = std::make_shared<const std::string>(readWholeText(std::filesystem::absolute(s.path)).value_or(""));
    auto size = svgSize(*s.svgText);
    if (!size) {
      log("Sprite '" + name + "': " + s.path.string() + " has no width/height or viewBox; it can't be drawn.");
      return s;
    }
    s.natural = *size;
    s.found = true;
  } else {
    SDL_Surface* surface = images().load(s.path.string().c_str());
    if (!surface) {
      log("Sprite '" + name + "': " + s.path.string() + " can't be read (" + SDL_GetError() + ").");
      return s;
    }
    s.png = upload(surface);
    fixedBytes_ += textureBytes(s.png);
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

bool SpriteCache::Source::moving(int width, std::uint64_t frame) {
  if (wantedFrame != frame) {
    wantedBefore.clear();
    if (wantedFrame + 1 == frame) wantedBefore.swap(wantedNow);
    wantedNow.clear();
    wantedFrame = frame;
  }
  if (std::find(wantedNow.begin(), wantedNow.end(), width) == wantedNow.end()) wantedNow.push_back(width);
  if (!wantedBefore.empty() && std::find(wantedBefore.begin(), wantedBefore.end(), width) == wantedBefore.end())
    changedFrame = frame;
  // A slow zoom stays within one size step for a frame or two now and then.
  return changedFrame && frame - *changedFrame <= kStillFrames;
}

SpriteCache::Want SpriteCache::want(const std::string& name, Source& s, float pixelWidth, float pixelHeight) {
  // One raster per width; SVGs keep their proportions and a stretched draw
  // scales the raster down along the other axis.
  const float scale = std::max(pixelWidth / s.natural.x, pixelHeight / s.natural.y);
  Want w{s.natural.x * scale, bucketWidth(s.natural.x * scale), 0};
  // A tall, narrow picture must not get a raster taller than the limit either.
  w.widest = static_cast<float>(kMaxTexels) * std::min(1.0f, s.natural.x / s.natural.y);
  if (static_cast<float>(w.width) > w.widest) w.width = std::max(1, static_cast<int>(std::floor(w.widest)));
  if (!(w.wanted <= w.widest) && !s.clampLogged) {
    s.clampLogged = true;
    log("Sprite '" + name + "' is drawn larger than a picture can be rasterised (" + std::to_string(kMaxTexels) +
        " texels a side); it is drawn from a smaller raster.");
  }
  return w;
}

const SpriteCache::Texture* SpriteCache::get(const std::string& name, float pixelWidth, float pixelHeight,
                                             bool* pending) {
  if (pending) *pending = false;
  Source& s = source(name);
  if (!s.found) return nullptr;
  s.drawnFrame = frame_ + 1;
  if (!s.svg) return &s.png;
  const Want w = want(name, s, pixelWidth, pixelHeight);
  int width = w.width;
  const bool moving = rasterizer_.threaded() && s.moving(width, frame_);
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
  // Made ahead and kept on disk: read now, so this frame is whole. A zoom
  // takes a larger one too.
  if (!onDisk_.empty())
    if (const Texture* t = readFromDisk(name, s, width,
                                        moving ? kMaxTexels : static_cast<int>(static_cast<float>(width) * kReuseFactor)))
      return t;
  // With raster threads, a picture whose size changes from frame to frame (a
  // zoom) draws from a larger raster when there is one, such as the one made
  // ahead for the close-up, instead of asking for a raster at each step of
  // the way; it asks once its size holds still.
  if (moving) {
    if (auto larger = rasters_.upper_bound(key); larger != rasters_.end() && same(larger)) {
      larger->second.lastUsed = frame_;
      return &larger->second.tex;
    }
    if (auto waiting = arrived_.upper_bound(key); waiting != arrived_.end() && waiting->first.first == name) {
      if (const Texture* t = uploadArrived(waiting)) return t;
    }
    if (rasterizer_.asked(name, width + 1, kMaxTexels)) {
      ++missed_;
      if (pending) *pending = true;
      return standIn(name, width);
    }
  }
  // Growing (a smaller raster of it was drawn a frame or two ago): rasterise
  // ahead of the growth, so the next frames of the slide find it.
  for (auto it = rasters_.lower_bound(std::make_pair(name, 0)); it != rasters_.end() && same(it); ++it) {
    const std::uint64_t used = it->second.lastUsed;
    if (it->first.second < width && used < frame_ && used + 2 >= frame_) {
      width = std::min(bucketWidth(w.wanted * kReuseFactor), std::max(1, static_cast<int>(std::floor(w.widest))));
      key.second = width;
      if (auto found = rasters_.find(key); found != rasters_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.tex;
      }
      break;
    }
  }
  const int most = static_cast<int>(static_cast<float>(width) * kReuseFactor);
  // Made already and waiting for its turn to become a texture: now, since it is drawn now.
  if (auto ready = arrivedWithin(name, width, most); ready != arrived_.end()) {
    if (const Texture* t = uploadArrived(ready)) return t;
  }
  if (!rasterizer_.asked(name, width, most)) rasterizer_.request(name, width, s.svgText, true);
  if (!rasterizer_.threaded()) {
    collect(kEverything);
    if (!s.found) return nullptr;
    auto it = rasters_.find(key);
    if (it == rasters_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second.tex;
  }
  // Not ready: this frame goes without it (or with another size of it), and
  // collect() asks for a redraw when it arrives.
  ++missed_;
  if (pending) *pending = true;
  return standIn(name, width);
}

const SpriteCache::Texture* SpriteCache::standIn(const std::string& name, int width) {
  // The smallest raster larger than wanted, else the largest smaller one.
  auto it = rasters_.lower_bound(std::make_pair(name, width));
  if (it == rasters_.end() || it->first.first != name) {
    if (it == rasters_.begin()) return nullptr;
    --it;
    if (it->first.first != name) return nullptr;
  }
  it->second.lastUsed = frame_;
  return &it->second.tex;
}

void SpriteCache::prefetch(const std::string& name, float pixelWidth, float pixelHeight, bool preserveAspect,
                           bool later) {
  Source& s = source(name);
  if (!s.found || !s.svg || !(pixelWidth > 0) || !(pixelHeight > 0)) return;
  if (preserveAspect) {
    const float aspect = s.natural.x / s.natural.y;
    if (pixelWidth / pixelHeight > aspect) pixelWidth = pixelHeight * aspect;
    else pixelHeight = pixelWidth / aspect;
  }
  const int width = want(name, s, pixelWidth, pixelHeight).width;
  const int most = static_cast<int>(static_cast<float>(width) * kReuseFactor);
  auto it = rasters_.lower_bound(std::make_pair(name, width));
  if (it != rasters_.end() && it->first.first == name && it->first.second <= most) {
    it->second.lastUsed = frame_;  // about to be shown: not the one to evict
    askedAhead_.insert(it->first);
    return;
  }
  if (auto waiting = arrivedWithin(name, width, most); waiting != arrived_.end()) {
    askedAhead_.insert(waiting->first);
    return;
  }
  askedAhead_.emplace(name, width);
  if (auto disk = onDisk_.lower_bound({name, width}); disk != onDisk_.end() && disk->first == name &&
                                                       disk->second <= most)
    return;
  if (rasterizer_.asked(name, width, most)) return;
  // Without threads every picture is made when asked and kept: a headless
  // run's frames are the same on every run.
  if (later && rasterizer_.threaded() && rasterizer_.diskCache()) toDisk_.emplace(name, width);
  rasterizer_.request(name, width, s.svgText, false);
  if (!rasterizer_.threaded()) collect(kEverything);
}

SpriteCache::Arrived::iterator SpriteCache::arrivedWithin(const std::string& name, int low, int high) {
  auto it = arrived_.lower_bound(std::make_pair(name, low));
  return it != arrived_.end() && it->first.first == name && it->first.second <= high ? it : arrived_.end();
}

const SpriteCache::Texture* SpriteCache::readFromDisk(const std::string& name, Source& s, int low, int high) {
  auto it = onDisk_.lower_bound({name, low});
  if (it == onDisk_.end() || it->first != name || it->second > high || !s.svgText) return nullptr;
  const int width = it->second;
  onDisk_.erase(it);
  // Through the disk cache: a file read, or a raster made again if the entry went.
  Rasterizer::Finished f = rasterizer_.rasterise(name, width, *s.svgText);
  if (!f.surface) return nullptr;
  addArrived({name, width}, f.surface);
  return uploadArrived(arrived_.find({name, width}));
}

void SpriteCache::addArrived(std::pair<std::string, int> key, SDL_Surface* surface) {
  arrivedBytes_ += surfaceBytes(surface);
  arrived_.emplace(std::move(key), Waiting{surface, ++arrivals_});
}

const SpriteCache::Texture* SpriteCache::uploadArrived(Arrived::iterator it) {
  const auto key = it->first;
  SDL_Surface* surface = it->second.surface;
  arrivedBytes_ -= surfaceBytes(surface);
  arrived_.erase(it);
  Raster r;
  r.tex = upload(surface);
  r.lastUsed = frame_;
  if (!r.tex.texture) return nullptr;
  bytes_ += textureBytes(r.tex);
  const Texture* made = &rasters_.emplace(key, r).first->second.tex;
  // Room is made after the texture is in, so that it is not the one dropped:
  // the caller is about to draw it, or it was asked for ahead.
  enforceBudget();
  return made;
}

void SpriteCache::evict(std::map<std::pair<std::string, int>, Raster>::iterator it) {
  bytes_ -= textureBytes(it->second.tex);
  SDL_DestroyTexture(it->second.tex.texture);
  rasters_.erase(it);
}

void SpriteCache::enforceBudget() {
  if (bytes() <= budget_) return;
  // The frame on screen drew at frame_ - 1, the one being drawn at frame_.
  auto onScreen = [this](std::uint64_t used) { return used + 1 >= frame_; };
  std::vector<std::pair<std::uint64_t, std::pair<std::string, int>>> old;
  for (const auto& [key, r] : rasters_)
    if (!onScreen(r.lastUsed)) old.emplace_back(r.lastUsed, key);
  std::sort(old.begin(), old.end());
  for (const auto& [used, key] : old) {
    if (bytes() <= budget_) break;
    evict(rasters_.find(key));
  }
  if (bytes() > budget_) {
    // Rasters of pictures nobody draws yet, asked for last first: the first
    // ones asked for are the first a scene shows.
    std::vector<std::pair<std::uint64_t, Arrived::iterator>> waiting;
    for (auto it = arrived_.begin(); it != arrived_.end(); ++it) {
      auto src = sources_.find(it->first.first);
      const std::uint64_t drawn = src == sources_.end() ? 0 : src->second.drawnFrame;
      if (!(drawn > 0 && onScreen(drawn - 1))) waiting.emplace_back(it->second.order, it);
    }
    std::sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [order, it] : waiting) {
      if (bytes() <= budget_) break;
      arrivedBytes_ -= surfaceBytes(it->second.surface);
      SDL_FreeSurface(it->second.surface);
      arrived_.erase(it);
    }
  }
  if (bytes() > budget_ && !overBudgetLogged_) {
    overBudgetLogged_ = true;
    log("Pictures on screen take " + megabytes(bytes()) + " MB, more than the texture budget of " +
        megabytes(budget_) + " MB; the budget is kept again once they are no longer shown.");
  }
}

void SpriteCache::noteScene(const std::string& scene) {
  if (scene == scene_) return;
  scene_ = scene;
  releaseAfterFrame_ = true;
}

bool SpriteCache::askedAheadFor(const std::pair<std::string, int>& key) const {
  // A raster serves an ask for up to kReuseFactor times narrower, as get() takes it.
  for (auto it = askedAhead_.lower_bound({key.first, 0}); it != askedAhead_.end() && it->first == key.first; ++it)
    if (it->second <= key.second && static_cast<float>(key.second) <= static_cast<float>(it->second) * kReuseFactor)
      return true;
  return false;
}

void SpriteCache::releaseOldScene() {
  const std::size_t before = bytes_;
  for (auto it = rasters_.begin(); it != rasters_.end();) {
    auto next = std::next(it);
    if (it->second.lastUsed != frame_ && !askedAheadFor(it->first)) evict(it);
    it = next;
  }
  // The files read for pictures the new scene has nothing of go too (read
  // again when drawn again): over many contests every outfit an opponent wore
  // would stay otherwise. What was never found stays, so it is logged once.
  const std::size_t fixedBefore = fixedBytes_;
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (keepsSource(it->first, it->second)) {
      ++it;
      continue;
    }
    if (it->second.png.texture) {
      fixedBytes_ -= textureBytes(it->second.png);
      SDL_DestroyTexture(it->second.png.texture);
    }
    it = sources_.erase(it);
  }
  std::erase_if(onDisk_, [this](const auto& key) { return !sources_.count(key.first); });
  askedAhead_.clear();
  const std::size_t released = before - bytes_ + fixedBefore - fixedBytes_;
  if (released == 0) return;
  returnFreedMemory();
  log("Pictures of '" + scene_ + "': " + megabytes(released) + " MB of the scene before released, " +
      megabytes(bytes()) + " MB held (budget " + megabytes(budget_) + " MB)");
}

void SpriteCache::countAlso(const void* holder, std::size_t bytes) {
  std::size_t& counted = others_[holder];
  otherBytes_ = otherBytes_ - counted + bytes;
  counted = bytes;
  if (bytes == 0) others_.erase(holder);
}

std::size_t SpriteCache::fileBytes() const {
  std::size_t sum = 0;
  for (const auto& [name, s] : sources_)
    if (s.svgText) sum += s.svgText->size();
  return sum;
}

bool SpriteCache::keepsSource(const std::string& name, const Source& s) const {
  if (!s.found || s.drawnFrame == frame_ + 1) return true;
  const auto first = std::make_pair(name, 0);
  const auto held = [&](const auto& map) {
    auto it = map.lower_bound(first);
    return it != map.end() && it->first.first == name;
  };
  auto ahead = askedAhead_.lower_bound(first);
  return held(rasters_) || held(arrived_) || (ahead != askedAhead_.end() && ahead->first == name) ||
         rasterizer_.asked(name, 1, kMaxTexels);
}

bool SpriteCache::collect(double budgetMs) {
  for (Rasterizer::Finished& f : rasterizer_.takeFinished()) {
    auto src = sources_.find(f.name);
    if (!f.surface) {
      if (src != sources_.end() && src->second.found) {
        log("Sprite '" + f.name + "': " + src->second.path.string() + " can't be drawn (" + f.error + ").");
        src->second.found = false;
      }
      continue;
    }
    // Made twice (asked again after an eviction), or the picture was found
    // unusable meanwhile.
    auto key = std::make_pair(std::move(f.name), f.width);
    if (src == sources_.end() || !src->second.found || rasters_.count(key) || arrived_.count(key)) {
      toDisk_.erase(key);
      SDL_FreeSurface(f.surface);
      continue;
    }
    // Made ahead for later and on disk now: let go, unless a frame wants it already.
    const std::uint64_t drawn = src->second.drawnFrame;  // last frame drawn + 1
    if (toDisk_.erase(key) && !(drawn > 0 && drawn >= frame_)) {
      SDL_FreeSurface(f.surface);
      onDisk_.insert(std::move(key));
      continue;
    }
    addArrived(std::move(key), f.surface);
  }
  enforceBudget();
  // Until there is a renderer (the window is still opening) finished rasters
  // wait here, counted against the budget.
  if (!renderer_) return false;
  // Making a texture costs the main thread a copy of the pixels (and, on a
  // GPU, an upload): a scene's worth of pictures arriving together is spread
  // over the frames of the loading bar instead of stalling one of them.
  const Uint64 started = SDL_GetPerformanceCounter();
  const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  bool uploaded = false;
  while (!arrived_.empty()) {
    if (uploaded && static_cast<double>(SDL_GetPerformanceCounter() - started) > budgetMs * ticksPerMs) break;
    uploaded = uploadArrived(arrived_.begin()) != nullptr || uploaded;
  }
  return uploaded && missed_ > 0;
}

void SpriteCache::endFrame() {
  if (releaseAfterFrame_) {
    releaseAfterFrame_ = false;
    releaseOldScene();
  }
  ++frame_;
  if (frame_ % 30 == 0) releaseIdle();
  enforceBudget();
}

void SpriteCache::releaseIdle() {
  // Without threads nothing waits on disk: a headless run keeps what it made.
  if (!rasterizer_.threaded() || !rasterizer_.diskCache()) return;
  std::size_t released = 0;
  for (auto it = rasters_.begin(); it != rasters_.end();) {
    auto next = std::next(it);
    if (it->second.lastUsed + kIdleFrames < frame_ && !askedAheadFor(it->first)) {
      released += textureBytes(it->second.tex);
      onDisk_.insert(it->first);
      evict(it);
    }
    it = next;
  }
  if (released) returnFreedMemory();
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
