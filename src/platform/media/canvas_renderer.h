#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/draw_list.h"
#include "platform/media/draw_log.h"
#include "platform/media/font_cache.h"
#include "platform/media/sprite_cache.h"

namespace engine {

// Where the 1080 x 1920 canvas sits in an output of some pixel size: scaled
// to fit and centred, with bars on the two other sides.
struct Letterbox {
  float scale = 1;
  float offsetX = 0, offsetY = 0;  // pixels, from the output's top-left corner

  static Letterbox fit(int outputWidth, int outputHeight);
  // Output pixels (y down) to canvas units (y up), and back.
  Vec2 toCanvas(float px, float py) const;
  Vec2 toPixels(Vec2 canvas) const;
};

// Which items of a list would show nothing: each lies wholly under an opaque
// plain-colour rectangle that comes later in the list (drawn over it). The
// contest's twelve item strips are stacked until a category is chosen, and
// only the top one can be seen; drawing the eleven under it was most of the
// cost of a contest scene's first frame. `canvasPixels` is the letterboxed
// canvas in output pixels, which every item is clipped to. Conservative: an
// item is hidden only if every pixel it could touch is one the cover paints.
std::vector<bool> findHidden(std::span<const DrawItem> list, const Letterbox& box, const SDL_Rect& canvasPixels);
inline std::vector<bool> findHidden(const DrawList& list, const Letterbox& box, const SDL_Rect& canvasPixels) {
  return findHidden(std::span<const DrawItem>(list), box, canvasPixels);
}

// Decides, frame by frame, how much of a drawn list a kept picture can stand
// for. When the first items of the list (the still layers under whatever
// moves) stay the same while later ones change, those first items are drawn
// and read back once as a picture of their own; each frame after copies that
// picture and draws only the items from the first changed one on, so what
// lies above a moving item is still drawn above it. A menu whose one button pulses then
// costs a copy and that button, not the whole screen. Pure bookkeeping: the
// renderer does the drawing.
class StillLayers {
 public:
  enum class Use : std::uint8_t {
    Full,   // draw the whole list; nothing kept
    Keep,   // draw the first `under` items, keep them as the picture, draw the rest
    Reuse,  // copy the kept picture (the first `under` items as they are), draw the rest
  };
  struct Plan {
    Use use = Use::Full;
    std::size_t under = 0;
    friend bool operator==(const Plan&, const Plan&) = default;
  };
  // The plan for drawing `list` this frame at that output size.
  Plan plan(const DrawList& list, int outputWidth, int outputHeight);
  // After a Keep: false when the picture is not whole (a picture in it was
  // still being made), so it is not used again.
  void kept(bool whole);
  // What the kept picture shows is no longer what those items look like: a
  // picture arrived, the scene changed, the output was lost or resized.
  void invalidate();

 private:
  DrawList last_;           // the list drawn the frame before
  std::size_t lastChange_ = 0;  // where the frame before first differed from its own before
  bool lastKnown_ = false;
  DrawList under_;          // what the kept picture shows
  bool valid_ = false;
  int width_ = 0, height_ = 0;
};

// Draws draw lists with one SDL renderer: the same code for the window and
// for the headless surface.
class CanvasRenderer {
 public:
  // `sprites` may be shared with whoever rasterised pictures before this
  // renderer existed; null makes one that rasterises when drawn. `fonts`
  // likewise, with the fonts a thread opened and drew letters with meanwhile.
  CanvasRenderer(SDL_Renderer* renderer, const std::filesystem::path& artDir, const std::filesystem::path& fontDir,
                 Color background, std::shared_ptr<SpriteCache> sprites = nullptr,
                 std::shared_ptr<FontCache> fonts = nullptr);
  // Destroys the renderer's sprite textures: the owner destroys the canvas
  // renderer before the SDL renderer.
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Clears the output and draws the list, letterboxed. Does not present.
  void draw(const DrawList& list, int outputWidth, int outputHeight);
  // The same, after waiting for any picture the list shows that is still
  // being rasterised: a screenshot is the frame as it looks once complete.
  void drawComplete(const DrawList& list, int outputWidth, int outputHeight);
  // Waits, `maxMs` at most, for the pictures the list shows that are still
  // being rasterised, drawing nothing: a scene's first frame is shown whole
  // when they are nearly there. The number still missing.
  int awaitPictures(const DrawList& list, int outputWidth, int outputHeight, double maxMs);
  // The pixels draw() would draw, for a window that draws frame after frame:
  // the still layers under what moves are kept in a picture of their own and
  // copied (see StillLayers). Where the output cannot be read back it is
  // draw(). `invalidate`: the kept picture may no longer be right.
  void drawKeepingStill(const DrawList& list, int outputWidth, int outputHeight, bool invalidate);
  // How the last drawKeepingStill() drew its frame.
  StillLayers::Plan lastStillPlan() const { return stillPlan_; }
  // The output shows the last frame drawn until it is drawn over (a canvas
  // that keeps its drawing buffer, a surface): a frame that copies the kept
  // picture then copies only where the moving items are and were.
  void setOutputKept(bool kept) { outputKept_ = kept; }

  // Draws as draw() does and writes the frame's texture copies and textures
  // into the folder `dir` (writeDrawLog). `window` is the window's size in
  // points (the output's size off screen). The renderer's targets are drawn
  // into: the caller draws the next frame afresh.
  bool drawAndLog(const DrawList& list, SDL_Point window, int outputWidth, int outputHeight,
                  const std::filesystem::path& dir, std::string* error);

  SpriteCache& sprites() { return *sprites_; }
  // Called with the active scene's name before each draw: when it changes,
  // the pictures and texts the scene before held and the new one's first frame
  // does not draw are released after that frame.
  void noteScene(const std::string& scene);
  FontCache& fonts() { return *fonts_; }
  // Pixels of a text's size (or its outline) given in canvas units, at `scale`
  // pixels per unit, as texts are drawn.
  static int textPixels(float units, float scale);

 private:
  // Clears the output and sets the canvas's pixels for its size.
  Letterbox clearOutput(int outputWidth, int outputHeight);
  // Draws items[from, end) but those `hidden` marks.
  void drawItems(std::span<const DrawItem> items, const std::vector<bool>& hidden, std::size_t from,
                 const Letterbox& box);
  void finishFrame();
  // Asks for the pictures and texts of `items` as a draw would, drawing
  // nothing: the kept picture shows them, and their textures must not be
  // taken for unused.
  void touchItems(std::span<const DrawItem> items, const Letterbox& box);
  // The pixels items[from, end) (but those `hidden`) would draw, drawing
  // nothing, as rectangles (those that overlap merged); none where they draw none.
  std::vector<SDL_Rect> reachOf(std::span<const DrawItem> items, const std::vector<bool>& hidden, std::size_t from,
                   const Letterbox& box);
  // Adds what a copy to `dst` turned about `center` by `angle` would draw to reach_.
  void addReach(const SDL_FRect& dst, const SDL_FPoint* center, double angle);
  // Keeps what the output shows now as the still layers' picture; false
  // (and never tried again) where the renderer cannot read its output back.
  bool keepOutput(int w, int h);
  void drawImage(const DrawItem& item, const Letterbox& box);
  void drawText(const DrawItem& item, const Letterbox& box);
  // Draws `texture` (its `src` part) as a rectangle of `w` x `h` pixels whose
  // centre is `offset` (pixels, y down, in the unturned frame) from `pivot`,
  // then turned by `angle` degrees counter-clockwise about `pivot`.
  void blit(SDL_Texture* texture, const SDL_Rect* src, Vec2 pivot, Vec2 offset, float w, float h, float angle,
            bool mirrored, Color color);
  bool applyClip(const DrawItem& item, const Letterbox& box);
  void record(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, const SDL_FPoint* center, double angle,
              SDL_RendererFlip flip, Color color);
  void fillRect(const SDL_Rect& rect, Color color);

  SDL_Renderer* renderer_;
  std::shared_ptr<SpriteCache> sprites_;
  std::shared_ptr<FontCache> fonts_;
  Color background_;
  SDL_Rect canvasPixels_{};
  SDL_Rect clip_{};  // as last set on the renderer
  std::vector<TextureCopy>* recording_ = nullptr;  // set during drawAndLog
  // On a GPU renderer fills are copies of one white texel, tinted: they share
  // the pictures' drawing pipeline instead of costing a first frame a second.
  bool fillsAsCopies_ = false;
  SDL_Texture* white_ = nullptr;
  bool hugeLogged_ = false;
  std::string scene_;
  StillLayers still_;
  StillLayers::Plan stillPlan_;
  SDL_Texture* stillTexture_ = nullptr;
  int stillWidth_ = 0, stillHeight_ = 0;
  bool cannotKeep_ = false;
  bool touching_ = false;   // touchItems: nothing reaches the renderer
  bool outputKept_ = false;
  // reachOf: the pixels reached so far, each copy's within its item's clip.
  std::vector<SDL_Rect>* reach_ = nullptr;
  SDL_Rect reachClip_{};
  // Where the moving items of the frame on the output were drawn, if it was
  // drawn keeping its still layers.
  std::optional<std::vector<SDL_Rect>> lastMoved_;
  // While set, nothing is drawn outside it.
  std::optional<SDL_Rect> limit_;
};

}  // namespace engine
