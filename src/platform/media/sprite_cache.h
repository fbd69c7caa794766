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
#include "platform/media/rasterizer.h"

namespace engine {

class Config;

// The setting that overrides the texture budget, in MB, and its bounds.
inline constexpr const char* kTextureBudgetKey = "media.textureBudgetMB";
inline constexpr int kTextureBudgetMinMb = 16;
inline constexpr int kTextureBudgetMaxMb = 2048;
// Declares the setting above (where the media components are registered).
void declareTextureBudgetKey(Config& config);
// The texture budget of a device with `systemRamMb` of memory: a sixteenth of
// it, within 48 to 160 MB (a phone shares its memory with everything else it
// runs, and a browser tab gets little); unknown memory (0) gets the least.
std::uint64_t textureBudgetForRam(int systemRamMb);
// The setting's value when it is set and within its bounds, else the
// device's budget; a value outside them is logged and not used.
std::uint64_t textureBudgetBytes(const Config& config, int systemRamMb);

struct SpriteCacheOptions {
  int threads = 0;                    // raster threads; 0: rasterise when drawn
  std::filesystem::path diskCache;    // folder of the disk cache; empty: none
  std::uint64_t diskBudgetBytes = RasterDiskCache::kDefaultBudgetBytes;
  // Bytes of pictures held in memory, textures and finished rasters waiting to
  // become textures alike; 0: from the settings and the device's memory.
  std::uint64_t budgetBytes = 0;
  bool diskCacheReadOnly = false;     // the folder holds rasters shipped with the game
};

// Pictures for one SDL renderer, by sprite name (a path under the art folder
// without extension; .svg is tried before .png). A PNG is loaded once at its
// own size. An SVG is rasterised at the pixel size it is drawn at, rounded
// up to the next of a few size steps so that a tweened size does not
// rasterise every frame.
//
// Everything held counts against one budget: textures and the rasters that
// have arrived and wait to become one. Over it, the textures drawn longest ago
// go first, then the rasters waiting (the ones asked for last first); what the
// frame on screen or the one being drawn shows is never dropped. A picture
// dropped and wanted again is made again, or read from the disk cache. When
// the scene changes, what its first frame does not draw and was not asked for
// ahead for it is released, PNGs and the picture files read included, so
// memory goes back to what the new scene needs.
//
// With raster threads, no frame waits for a raster: a picture that is not
// ready yet is asked for and drawn the moment it arrives (meanwhile another
// size of it stands in, or nothing), and prefetch() asks for pictures before
// they are drawn. Without threads (headless runs) a picture is rasterised
// when first drawn, so every frame is complete and every run alike.
// Textures are made on the thread that calls get() and collect(), the
// renderer's.
class SpriteCache {
 public:
  using Options = SpriteCacheOptions;
  // `renderer` may be null until attachRenderer(): pictures can be
  // rasterised before the window that shows them exists.
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir, Options options = {});
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texels
  };
  // Textures go to this renderer from now on. detachRenderer() destroys every
  // texture; call it before the renderer is destroyed.
  void attachRenderer(SDL_Renderer* renderer);
  void detachRenderer();

  // A texture of `name` to draw at about `pixelWidth` x `pixelHeight`; null
  // (logged once per name) when there is no such picture or it can't be read.
  // With raster threads also null, or another size of the picture, while the
  // wanted size is being made: then *pending is set.
  const Texture* get(const std::string& name, float pixelWidth, float pixelHeight, bool* pending = nullptr);
  // Asks for the raster get() would want for a draw of that size (the
  // picture's proportions kept inside it when `preserveAspect`), without
  // waiting. Without raster threads it is made now. A picture shown `later`
  // (not on the scene's first screen) is made ahead into the disk cache only
  // and read from it when first drawn, in that frame: a scene's hidden panels
  // and strips cost no memory until shown, and their first frame is whole.
  void prefetch(const std::string& name, float pixelWidth, float pixelHeight, bool preserveAspect,
                bool later = false);
  // Makes textures of the rasters finished since the last call, for about
  // `budgetMs` of this thread's time (the rest wait for the next call, unless
  // a draw wants one first). True when one of them was missing from (or stood
  // in for in) the last drawn frame: that frame should be drawn again.
  static constexpr double kUploadBudgetMs = 3;
  static constexpr double kEverything = 1e30;
  bool collect(double budgetMs = kUploadBudgetMs);
  // Called as a frame starts drawing: the misses counted from here on are its own.
  void beginDraw() { missed_ = 0; }
  // How many pictures the frame drawn since beginDraw() went without, or drew
  // another size of, because they were still being rasterised.
  int missedSinceDraw() const { return missed_; }
  Rasterizer& rasterizer() { return rasterizer_; }
  // The picture's own size (its proportions), if it exists.
  std::optional<Vec2> naturalSize(const std::string& name);

  // A white square (plain colours) and a soft round dot (particles).
  const Texture& white();
  const Texture& dot();

  // Counts frames for eviction; call once per drawn frame. With raster
  // threads and a disk cache, a raster not drawn for kIdleFrames frames (and
  // not asked for ahead) goes back to waiting on disk, read again when drawn.
  static constexpr std::uint64_t kIdleFrames = 600;
  void endFrame();
  // Called with the active scene's name before a frame is drawn: a new name
  // releases, after that frame, what the scene before it held.
  void noteScene(const std::string& scene);
  std::size_t rasterCount() const { return rasters_.size(); }
  // Bytes held: textures of rasters and pictures, rasters waiting, and what
  // the holders below count.
  std::size_t bytes() const { return bytes_ + fixedBytes_ + arrivedBytes_ + otherBytes_; }
  // Counts `bytes` that `holder` keeps for this renderer (its texts, the
  // picture of a frame's still layers) against the budget, in place of what
  // it counted before; pictures drawn longest ago make room for them.
  void countAlso(const void* holder, std::size_t bytes);
  std::size_t waitingBytes() const { return arrivedBytes_; }
  // Bytes of picture files read and kept to rasterise them again.
  std::size_t fileBytes() const;
  std::uint64_t budgetBytes() const { return budget_; }
  // Whether a raster of `name` exactly `width` wide is a texture now.
  bool holds(const std::string& name, int width) const { return rasters_.count({name, width}) != 0; }

  // Whether a raster of `name` exactly `width` wide was made ahead and waits
  // on disk, holding no memory.
  bool onDisk(const std::string& name, int width) const { return onDisk_.count({name, width}) != 0; }

  // The raster width for a wanted width: exact below 32 texels, else the next
  // step of 2^(1/16) (about 4 % apart).
  static int bucketWidth(float wanted);

 private:
  struct Source {
    bool found = false;
    bool svg = false;
    std::filesystem::path path;
    std::shared_ptr<const std::string> svgText;  // read once, shared with the raster threads
    Vec2 natural{};
    Texture png;           // PNG: the one texture
    std::uint64_t drawnFrame = 0;  // the last frame that drew it, plus one (0: never)
    bool clampLogged = false;
    // The raster widths it was drawn at this frame and the one before, and
    // the last frame it was drawn at a width it was not drawn at before.
    std::vector<int> wantedNow, wantedBefore;
    std::uint64_t wantedFrame = 0;
    std::optional<std::uint64_t> changedFrame;
    // Notes a draw at `width`; true while its size changes from frame to
    // frame (a zoom, a slide in depth) or did a few frames ago.
    bool moving(int width, std::uint64_t frame);
  };
  struct Raster {
    Texture tex;
    std::uint64_t lastUsed = 0;
  };
  Source& source(const std::string& name);
  Texture upload(SDL_Surface* surface);
  // What a draw of that size wants: the picture's width at that scale, the
  // raster width for it, and the widest raster the picture may have.
  struct Want {
    float wanted;
    int width;
    float widest;
  };
  Want want(const std::string& name, Source& s, float pixelWidth, float pixelHeight);
  const Texture* standIn(const std::string& name, int width);
  // Finished rasters not made into textures yet, by name and width.
  struct Waiting {
    SDL_Surface* surface;
    std::uint64_t order;  // when it arrived, counting arrivals
  };
  using Arrived = std::map<std::pair<std::string, int>, Waiting>;
  void addArrived(std::pair<std::string, int> key, SDL_Surface* surface);
  // Drops what the budget has no room for; see the class comment.
  void enforceBudget();
  void evict(std::map<std::pair<std::string, int>, Raster>::iterator it);
  // After a scene's first frame: drops the textures it did not draw and that
  // were not asked for ahead.
  void releaseOldScene();
  void releaseIdle();
  bool askedAheadFor(const std::pair<std::string, int>& key) const;
  // Whether releaseOldScene() keeps a picture's file (and a PNG's texture).
  bool keepsSource(const std::string& name, const Source& s) const;
  Arrived::iterator arrivedWithin(const std::string& name, int low, int high);
  // A raster of `name` made ahead onto disk, at least `low` and at most
  // `high` wide, read back and made a texture now; null if there is none.
  const Texture* readFromDisk(const std::string& name, Source& s, int low, int high);
  const Texture* uploadArrived(Arrived::iterator it);
  void destroyTextures();

  SDL_Renderer* renderer_;
  std::filesystem::path artDir_;
  std::map<std::string, Source> sources_;
  std::map<std::pair<std::string, int>, Raster> rasters_;
  std::size_t bytes_ = 0;       // raster textures
  std::size_t fixedBytes_ = 0;  // PNG and runtime picture textures (dropped at a scene change only)
  std::size_t arrivedBytes_ = 0;
  std::map<const void*, std::size_t> others_;
  std::size_t otherBytes_ = 0;
  std::uint64_t arrivals_ = 0;
  std::uint64_t budget_;
  bool overBudgetLogged_ = false;
  std::uint64_t frame_ = 0;
  std::string scene_;
  bool releaseAfterFrame_ = false;
  // Rasters asked for ahead (or found held) since the scene changed: the next scene's.
  std::set<std::pair<std::string, int>> askedAhead_;
  Texture white_, dot_;
  int missed_ = 0;
  Arrived arrived_;
  // Rasters asked for ahead to be kept on disk (`later`), not arrived yet,
  // and those that arrived and were let go once on disk.
  std::set<std::pair<std::string, int>> toDisk_, onDisk_;
  Rasterizer rasterizer_;
};

}  // namespace engine
