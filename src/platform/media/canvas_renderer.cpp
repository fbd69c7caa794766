#include "platform/media/canvas_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

#include "platform/core/log.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input_field.h"

namespace engine {
namespace {
// The largest text a drawn label is rendered at, in pixels: far past any screen,
// and small enough that SDL_ttf's surfaces stay a sane size.
constexpr float kMaxFontPixels = 1024;
constexpr float kMaxWrapPixels = 16384;

// A float pixel count as an int in [low, high]; NaN gives low.
int clampedPixels(float v, float low, float high) {
  return static_cast<int>(std::clamp(std::isnan(v) ? low : v, low, high));
}

// Output pixel coordinates past any screen still fit an int this way.
constexpr float kFarPixels = 1 << 24;
int farPixels(float v) { return clampedPixels(v, -kFarPixels, kFarPixels); }

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect between(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }

// The item's mask in output pixels, rounded outward (a pixel the mask's edge
// crosses is drawn), within the canvas; none when nothing of it is on screen.
std::optional<SDL_Rect> clipPixels(const DrawItem& item, const Letterbox& box, const SDL_Rect& canvas) {
  if (!item.clipped) return canvas;
  const Vec2 tl = box.toPixels({item.clip.xMin, item.clip.yMax});
  const Vec2 br = box.toPixels({item.clip.xMax, item.clip.yMin});
  const SDL_Rect c = between(farPixels(std::floor(tl.x)), farPixels(std::floor(tl.y)), farPixels(std::ceil(br.x)),
                             farPixels(std::ceil(br.y)));
  SDL_Rect clip;
  if (!SDL_IntersectRect(&canvas, &c, &clip)) return std::nullopt;
  return clip;
}

// The pixels a plain, unturned colour rectangle fills: its edges rounded to
// the nearest pixel, so rectangles sharing an edge neither overlap nor leave a
// gap, and what it covers is known exactly. None for pictures, texts, turned
// rectangles and geometry that is not finite.
std::optional<SDL_Rect> plainFillPixels(const DrawItem& item, const Letterbox& box) {
  if (item.kind != DrawItem::Kind::Image || !item.sprite.empty() || !(std::fabs(item.angle) < 1e-3f)) return std::nullopt;
  if (!finite(item.center) || !finite(item.size)) return std::nullopt;
  const Vec2 pivot = box.toPixels(item.center);
  const float w = item.size.x * box.scale, h = item.size.y * box.scale;
  const float left = pivot.x - w * 0.5f, top = pivot.y - h * 0.5f;
  // Filled from the left edge, as a picture is.
  const float right = left + w * std::clamp(item.fill, 0.0f, 1.0f);
  return between(farPixels(std::round(left)), farPixels(std::round(top)), farPixels(std::round(right)),
                 farPixels(std::round(top + h)));
}

// Every pixel the item could touch within `clip`: the bounds of its turned
// rectangle rounded outward, with a margin for turned copies (SDL places the
// turned picture on whole pixels), or the whole clip for texts, which may run
// past their box, and for geometry that is not finite.
SDL_Rect reachPixels(const DrawItem& item, const Letterbox& box, const SDL_Rect& clip) {
  if (item.kind == DrawItem::Kind::Text || !finite(item.center) || !finite(item.size)) return clip;
  const Vec2 pivot = box.toPixels(item.center);
  const float w = std::fabs(item.size.x * box.scale), h = std::fabs(item.size.y * box.scale);
  const bool turned = !(std::fabs(item.angle) < 1e-3f);
  const float rad = item.angle * std::numbers::pi_v<float> / 180.0f;
  const float c = turned ? std::fabs(std::cos(rad)) : 1.0f, s = turned ? std::fabs(std::sin(rad)) : 0.0f;
  const float hx = (w * c + h * s) * 0.5f + (turned ? 2.0f : 0.0f);
  const float hy = (w * s + h * c) * 0.5f + (turned ? 2.0f : 0.0f);
  const SDL_Rect bounds = between(farPixels(std::floor(pivot.x - hx)), farPixels(std::floor(pivot.y - hy)),
                                  farPixels(std::ceil(pivot.x + hx)), farPixels(std::ceil(pivot.y + hy)));
  SDL_Rect reach{clip.x, clip.y, 0, 0};
  SDL_IntersectRect(&clip, &bounds, &reach);
  return reach;
}

// Enough opaque covers for any screen; the topmost are the ones kept.
constexpr std::size_t kMaxCovers = 32;

// The letterboxed canvas in output pixels, rounded outward.
SDL_Rect canvasRect(const Letterbox& box) {
  const int x0 = static_cast<int>(std::floor(box.offsetX)), y0 = static_cast<int>(std::floor(box.offsetY));
  return {x0, y0, static_cast<int>(std::ceil(box.offsetX + kCanvasWidth * box.scale)) - x0,
          static_cast<int>(std::ceil(box.offsetY + kCanvasHeight * box.scale)) - y0};
}

// A kept picture is copied whole every frame: it pays only where the items it
// stands for would paint more than that copy does, a full screen and a quarter.
constexpr double kKeepWorthScreens = 1.25;

// About how many pixels drawing the items would paint: each one's box within
// its mask (a text's box, though it may run past it).
double paintedPixels(std::span<const DrawItem> items, const Letterbox& box, const SDL_Rect& canvas) {
  double sum = 0;
  for (const DrawItem& item : items) {
    const std::optional<SDL_Rect> clip = clipPixels(item, box, canvas);
    if (!clip) continue;
    DrawItem shape = item;
    if (shape.kind == DrawItem::Kind::Text) shape.kind = DrawItem::Kind::Image;
    const SDL_Rect reach = reachPixels(shape, box, *clip);
    sum += static_cast<double>(reach.w) * reach.h;
  }
  return sum;
}
}  // namespace

StillLayers::Plan StillLayers::plan(const DrawList& list, int outputWidth, int outputHeight) {
  if (outputWidth != width_ || outputHeight != height_) {
    width_ = outputWidth;
    height_ = outputHeight;
    valid_ = false;
    lastKnown_ = false;
  }
  // Where this frame first differs from the one before.
  const std::size_t change =
      lastKnown_ ? static_cast<std::size_t>(std::mismatch(list.begin(), list.end(), last_.begin(), last_.end()).first -
                                            list.begin())
                 : 0;
  Plan p;
  if (valid_ && under_.size() <= list.size() && std::equal(under_.begin(), under_.end(), list.begin())) {
    p = {Use::Reuse, under_.size()};
  } else {
    valid_ = false;
    // The same first items for three frames running, while later ones moved
    // in the last two: those first items are the still layers.
    if (lastKnown_ && change > 0 && change < list.size() && lastChange_ >= change) {
      const Letterbox box = Letterbox::fit(outputWidth, outputHeight);
      const SDL_Rect canvas = canvasRect(box);
      const double screen = static_cast<double>(canvas.w) * canvas.h;
      if (paintedPixels(std::span<const DrawItem>(list).first(change), box, canvas) >= kKeepWorthScreens * screen) {
        p = {Use::Keep, change};
        under_.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(change));
        valid_ = true;
      }
    }
  }
  lastChange_ = change;
  last_ = list;
  lastKnown_ = true;
  return p;
}

void StillLayers::kept(bool whole) {
  if (!whole) valid_ = false;
}

void StillLayers::invalidate() {
  valid_ = false;
  // Kept again only after frames with nothing else to redraw: pictures that
  // arrive frame after frame (a loading bar's) would each cost a read-back.
  lastKnown_ = false;
}

std::vector<bool> findHidden(std::span<const DrawItem> list, const Letterbox& box, const SDL_Rect& canvasPixels) {
  std::vector<bool> hidden(list.size(), false);
  std::vector<SDL_Rect> covers;  // opaque rectangles drawn after the item at hand
  for (std::size_t i = list.size(); i-- > 0;) {
    const DrawItem& item = list[i];
    const std::optional<SDL_Rect> clip = clipPixels(item, box, canvasPixels);
    if (!clip) {
      hidden[i] = true;  // its mask is off the screen
      continue;
    }
    const SDL_Rect reach = reachPixels(item, box, *clip);
    if (isEmpty(reach) && item.kind != DrawItem::Kind::Text) {
      hidden[i] = true;  // wholly outside its mask
      continue;
    }
    if (std::any_of(covers.begin(), covers.end(), [&reach](const SDL_Rect& c) { return holds(c, reach); })) {
      hidden[i] = true;
      continue;
    }
    if (item.color.a == 255 && covers.size() < kMaxCovers) {
      if (const std::optional<SDL_Rect> fill = plainFillPixels(item, box)) {
        SDL_Rect cover;
        if (SDL_IntersectRect(&*fill, &*clip, &cover)) covers.push_back(cover);
      }
    }
  }
  return hidden;
}

Letterbox Letterbox::fit(int outputWidth, int outputHeight) {
  Letterbox b;
  b.scale = std::min(static_cast<float>(outputWidth) / kCanvasWidth, static_cast<float>(outputHeight) / kCanvasHeight);
  if (!(b.scale > 0)) b.scale = 1;
  b.offsetX = (static_cast<float>(outputWidth) - kCanvasWidth * b.scale) * 0.5f;
  b.offsetY = (static_cast<float>(outputHeight) - kCanvasHeight * b.scale) * 0.5f;
  return b;
}

Vec2 Letterbox::toCanvas(float px, float py) const {
  return {(px - offsetX) / scale, kCanvasHeight - (py - offsetY) / scale};
}

Vec2 Letterbox::toPixels(Vec2 c) const { return {offsetX + c.x * scale, offsetY + (kCanvasHeight - c.y) * scale}; }

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, const std::filesystem::path& artDir,
                               const std::filesystem::path& fontDir, Color background,
                               std::shared_ptr<SpriteCache> sprites, std::shared_ptr<FontCache> fonts)
    : renderer_(renderer),
      sprites_(sprites ? std::move(sprites) : std::make_shared<SpriteCache>(renderer, artDir)),
      fonts_(fonts ? std::move(fonts) : std::make_shared<FontCache>(renderer, fontDir)), background_(background) {
  sprites_->attachRenderer(renderer);
  fonts_->attachRenderer(renderer);
  SDL_RendererInfo info{};
  fillsAsCopies_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                   SDL_strcmp(info.name, "software") != 0;
}

CanvasRenderer::~CanvasRenderer() {
  if (white_) SDL_DestroyTexture(white_);
  if (stillTexture_) SDL_DestroyTexture(stillTexture_);
  sprites_->countAlso(this, 0);
  sprites_->countAlso(fonts_.get(), 0);
  sprites_->detachRenderer();
  fonts_->detachRenderer();
}

void CanvasRenderer::noteScene(const std::string& scene) {
  if (scene == scene_) return;
  scene_ = scene;
  // The new scene's pictures are its own, even under names the last one drew.
  still_.invalidate();
  sprites_->noteScene(scene);
  fonts_->releaseAfterFrame();
}

namespace {
// Rectangles that overlap become the one around both, until none overlap;
// past a few dozen, all become one.
void mergeOverlapping(std::vector<SDL_Rect>& rects) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
        if (SDL_HasIntersection(&rects[i], &rects[j])) {
          SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  if (rects.size() > 32) {
    SDL_Rect all = rects[0];
    for (const SDL_Rect& r : rects) SDL_UnionRect(&all, &r, &all);
    rects = {all};
  }
}
}  // namespace

Letterbox CanvasRenderer::clearOutput(int outputWidth, int outputHeight) {
  const Letterbox box = Letterbox::fit(outputWidth, outputHeight);
  lastMoved_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
  SDL_RenderClear(renderer_);
  canvasPixels_ = canvasRect(box);
  return box;
}

void CanvasRenderer::drawItems(std::span<const DrawItem> items, const std::vector<bool>& hidden, std::size_t from,
                               const Letterbox& box) {
  for (std::size_t i = from; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (hidden[i] || !applyClip(item, box)) continue;
    if (item.kind == DrawItem::Kind::Text) drawText(item, box);
    else drawImage(item, box);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void CanvasRenderer::finishFrame() {
  fonts_->endFrame();
  // The font cache may serve other canvases of these sprites: counted once, as itself.
  sprites_->countAlso(fonts_.get(), fonts_->textureBytes());
  sprites_->countAlso(this, stillTexture_ ? static_cast<std::size_t>(stillWidth_) *
                                                static_cast<std::size_t>(stillHeight_) * 4
                                          : 0);
  sprites_->endFrame();
}

void CanvasRenderer::draw(const DrawList& list, int outputWidth, int outputHeight) {
  sprites_->beginDraw();
  const Letterbox box = clearOutput(outputWidth, outputHeight);
  drawItems(list, findHidden(list, box, canvasPixels_), 0, box);
  finishFrame();
}

bool CanvasRenderer::keepOutput(int w, int h) {
  if (!stillTexture_ || stillWidth_ != w || stillHeight_ != h) {
    if (stillTexture_) SDL_DestroyTexture(stillTexture_);
    stillTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    stillWidth_ = w;
    stillHeight_ = h;
    if (stillTexture_) {
      // Copied pixel for pixel over the whole output, as it is.
      SDL_SetTextureBlendMode(stillTexture_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(stillTexture_, SDL_ScaleModeNearest);
    }
  }
  std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Read back from the output itself, not drawn into a texture: a GPU
  // rasterises a render target upside down, and edges that fall on pixel
  // centres or texels sampled half-way would come out a row apart.
  const SDL_Rect output{0, 0, w, h};
  if (stillTexture_ &&
      SDL_RenderReadPixels(renderer_, &output, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4) == 0 &&
      SDL_UpdateTexture(stillTexture_, nullptr, pixels.data(), w * 4) == 0)
    return true;
  cannotKeep_ = true;
  log(std::string("The frame cannot be read back into a texture (") + SDL_GetError() +
      "): every frame is drawn whole.");
  if (stillTexture_) SDL_DestroyTexture(stillTexture_);
  stillTexture_ = nullptr;
  return false;
}

void CanvasRenderer::drawKeepingStill(const DrawList& list, int outputWidth, int outputHeight, bool invalidate) {
  if (invalidate) still_.invalidate();
  StillLayers::Plan plan = cannotKeep_ ? StillLayers::Plan{} : still_.plan(list, outputWidth, outputHeight);
  if (plan.use == StillLayers::Use::Reuse && !stillTexture_) plan = {};
  stillPlan_ = plan;
  if (plan.use == StillLayers::Use::Full) {
    draw(list, outputWidth, outputHeight);
    return;
  }
  sprites_->beginDraw();
  const std::span<const DrawItem> all(list);
  const std::span<const DrawItem> under = all.first(plan.under);
  Letterbox box;
  if (plan.use == StillLayers::Use::Keep) {
    box = clearOutput(outputWidth, outputHeight);
    // Hidden only by what lies under the moving items: a cover above them may move away.
    drawItems(under, findHidden(under, box, canvasPixels_), 0, box);
    const bool whole = sprites_->missedSinceDraw() == 0;
    const bool keptOutput = keepOutput(outputWidth, outputHeight);
    still_.kept(keptOutput && whole);
    if (!keptOutput) stillPlan_ = {};
  } else {
    box = Letterbox::fit(outputWidth, outputHeight);
    canvasPixels_ = canvasRect(box);
    touchItems(under, box);
  }
  const std::vector<bool> hidden = findHidden(all, box, canvasPixels_);
  // Where the output still shows the last frame, it differs from the kept
  // picture only where that frame's moving items were: the copy and this
  // frame's moving items go there and where these reach, and nowhere else.
  std::optional<std::vector<SDL_Rect>> moved;
  if (outputKept_ && stillPlan_.use != StillLayers::Use::Full) moved = reachOf(all, hidden, plan.under, box);
  if (plan.use == StillLayers::Use::Reuse) {
    std::vector<SDL_Rect> copies{{0, 0, outputWidth, outputHeight}};
    if (moved && lastMoved_) {
      copies = *moved;
      copies.insert(copies.end(), lastMoved_->begin(), lastMoved_->end());
      mergeOverlapping(copies);
      SDL_Rect around{};
      for (const SDL_Rect& r : copies) SDL_UnionRect(&around, &r, &around);
      limit_ = around;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const SDL_Rect& r : copies) SDL_RenderCopy(renderer_, stillTexture_, &r, &r);
  }
  drawItems(all, hidden, plan.under, box);
  limit_.reset();
  lastMoved_ = moved;
  finishFrame();
}

std::vector<SDL_Rect> CanvasRenderer::reachOf(std::span<const DrawItem> items, const std::vector<bool>& hidden,
                                              std::size_t from, const Letterbox& box) {
  std::vector<SDL_Rect> out;
  touching_ = true;
  reach_ = &out;
  for (std::size_t i = from; i < items.size(); ++i) {
    const std::optional<SDL_Rect> clip = hidden[i] ? std::nullopt : clipPixels(items[i], box, canvasPixels_);
    if (!clip) continue;
    reachClip_ = *clip;
    if (items[i].kind == DrawItem::Kind::Text) drawText(items[i], box);
    else drawImage(items[i], box);
  }
  touching_ = false;
  reach_ = nullptr;
  mergeOverlapping(out);
  return out;
}

void CanvasRenderer::addReach(const SDL_FRect& dst, const SDL_FPoint* center, double angle) {
  float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
  if (center && angle != 0) {
    const double a = angle * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    const float px = dst.x + center->x, py = dst.y + center->y;
    x0 = y0 = std::numeric_limits<float>::infinity();
    x1 = y1 = -std::numeric_limits<float>::infinity();
    for (const SDL_FPoint corner : {SDL_FPoint{dst.x, dst.y}, SDL_FPoint{dst.x + dst.w, dst.y},
                                    SDL_FPoint{dst.x, dst.y + dst.h}, SDL_FPoint{dst.x + dst.w, dst.y + dst.h}}) {
      const float dx = corner.x - px, dy = corner.y - py;
      const float x = px + static_cast<float>(dx * c - dy * s), y = py + static_cast<float>(dx * s + dy * c);
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (!(x0 <= x1 && y0 <= y1)) return;
  // Two pixels more each way: renderers round a turned copy's edges their own way.
  const float lo = -1e6f, hi = 1e6f;
  const int ix0 = static_cast<int>(std::floor(std::clamp(x0, lo, hi))) - 2;
  const int iy0 = static_cast<int>(std::floor(std::clamp(y0, lo, hi))) - 2;
  const int ix1 = static_cast<int>(std::ceil(std::clamp(x1, lo, hi))) + 2;
  const int iy1 = static_cast<int>(std::ceil(std::clamp(y1, lo, hi))) + 2;
  const SDL_Rect r{ix0, iy0, ix1 - ix0, iy1 - iy0};
  SDL_Rect in{};
  if (SDL_IntersectRect(&r, &reachClip_, &in)) reach_->push_back(in);
}

void CanvasRenderer::touchItems(std::span<const DrawItem> items, const Letterbox& box) {
  const std::vector<bool> hidden = findHidden(items, box, canvasPixels_);
  touching_ = true;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (hidden[i] || !clipPixels(items[i], box, canvasPixels_)) continue;
    if (items[i].kind == DrawItem::Kind::Text) drawText(items[i], box);
    else drawImage(items[i], box);
  }
  touching_ = false;
}

void CanvasRenderer::drawComplete(const DrawList& list, int outputWidth, int outputHeight) {
  sprites_->collect(SpriteCache::kEverything);
  draw(list, outputWidth, outputHeight);
  // A draw asks for what it misses; a zoom can ask once more for a larger size.
  for (int pass = 0; pass < 4 && sprites_->missedSinceDraw() > 0; ++pass) {
    sprites_->rasterizer().waitIdle();
    sprites_->collect(SpriteCache::kEverything);
    draw(list, outputWidth, outputHeight);
  }
}

int CanvasRenderer::awaitPictures(const DrawList& list, int outputWidth, int outputHeight, double maxMs) {
  const Letterbox box = Letterbox::fit(outputWidth, outputHeight);
  canvasPixels_ = canvasRect(box);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(maxMs);
  for (;;) {
    sprites_->beginDraw();
    touchItems(list, box);  // makes the textures of the pictures it shows that have arrived
    const int missing = sprites_->missedSinceDraw();
    const double left =
        std::chrono::duration<double, std::milli>(deadline - std::chrono::steady_clock::now()).count();
    if (missing == 0 || left <= 0 || !sprites_->rasterizer().waitForFinished(left)) return missing;
    // Takes what arrived; uploads no more than one the list may not show
    // (pictures asked for ahead wait for the frames after, as they would).
    sprites_->collect(0);
  }
}

bool CanvasRenderer::drawAndLog(const DrawList& list, SDL_Point window, int outputWidth, int outputHeight,
                                const std::filesystem::path& dir, std::string* error) {
  DrawLogFrame frame;
  frame.windowWidth = window.x;
  frame.windowHeight = window.y;
  frame.outputWidth = outputWidth;
  frame.outputHeight = outputHeight;
  frame.background = {background_.r, background_.g, background_.b, 255};
  // The log is for replaying the frame elsewhere: every picture in it.
  drawComplete(list, outputWidth, outputHeight);
  recording_ = &frame.copies;
  draw(list, outputWidth, outputHeight);
  recording_ = nullptr;
  return writeDrawLog(renderer_, frame, dir, error);
}

bool CanvasRenderer::applyClip(const DrawItem& item, const Letterbox& box) {
  std::optional<SDL_Rect> clip = clipPixels(item, box, canvasPixels_);
  if (!clip) return false;
  if (limit_ && !SDL_IntersectRect(&*clip, &*limit_, &*clip)) return false;
  SDL_RenderSetClipRect(renderer_, &*clip);
  clip_ = *clip;
  return true;
}

void CanvasRenderer::fillRect(const SDL_Rect& rect, Color color) {
  if (reach_) addReach({static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                        static_cast<float>(rect.h)}, nullptr, 0);
  if (isEmpty(rect) || touching_) return;
  if (fillsAsCopies_ && !white_) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 texel = 0xFFFFFFFFu;
    if (white_ && SDL_UpdateTexture(white_, nullptr, &texel, 4) == 0) {
      SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(white_, SDL_ScaleModeLinear);
    } else {
      if (white_) SDL_DestroyTexture(white_);
      white_ = nullptr;
      fillsAsCopies_ = false;
    }
  }
  if (white_) {
    SDL_SetTextureColorMod(white_, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(white_, color.a);
    SDL_RenderCopy(renderer_, white_, nullptr, &rect);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
  }
  if (recording_) {
    TextureCopy c;  // no texture: a fill
    c.dst = {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
             static_cast<float>(rect.h)};
    c.mod = {color.r, color.g, color.b, color.a};
    c.clip = clip_;
    recording_->push_back(c);
  }
}

void CanvasRenderer::blit(SDL_Texture* texture, const SDL_Rect* src, Vec2 pivot, Vec2 offset, float w, float h,
                          float angle, bool mirrored, Color color) {
  if (touching_ && !reach_) return;
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_FRect dst{pivot.x + offset.x - w * 0.5f, pivot.y + offset.y - h * 0.5f, w, h};
  const SDL_RendererFlip flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  if (std::fabs(angle) < 1e-3f && !mirrored) {
    if (reach_) return addReach(dst, nullptr, 0);
    SDL_RenderCopyF(renderer_, texture, src, &dst);
    if (recording_) record(texture, src, dst, nullptr, 0, SDL_FLIP_NONE, color);
    return;
  }
  // SDL turns clockwise on a y-down output: the canvas's counter-clockwise
  // angle is negated.
  // SDL's software renderer turns a copy through a surface as large as the
  // turned rectangle, so an element sized far past the screen would cost
  // gigabytes (or crash inside SDL). Nothing beyond a couple of screens shows.
  const float limit = 2.0f * static_cast<float>(std::max(canvasPixels_.w, canvasPixels_.h));
  if (!(w <= limit && h <= limit)) {
    if (!hugeLogged_) {
      hugeLogged_ = true;
      std::ostringstream line;
      line << "A turned element of " << w << " x " << h << " pixels is larger than can be drawn; it is drawn at most "
           << limit << " pixels a side. Check the sizes and scales in the scene file.";
      log(line.str());
    }
    w = std::isnan(w) ? 0 : std::min(w, limit);
    h = std::isnan(h) ? 0 : std::min(h, limit);
    dst = SDL_FRect{pivot.x + offset.x - w * 0.5f, pivot.y + offset.y - h * 0.5f, w, h};
  }
  const SDL_FPoint center{w * 0.5f - offset.x, h * 0.5f - offset.y};
  if (reach_) return addReach(dst, &center, -angle);
  SDL_RenderCopyExF(renderer_, texture, src, &dst, -angle, &center, flip);
  if (recording_) record(texture, src, dst, &center, -angle, flip, color);
}

void CanvasRenderer::record(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, const SDL_FPoint* center,
                            double angle, SDL_RendererFlip flip, Color color) {
  TextureCopy c;
  c.texture = texture;
  if (src) c.src = *src;
  else SDL_QueryTexture(texture, nullptr, nullptr, &c.src.w, &c.src.h);
  c.dst = dst;
  c.turned = center != nullptr;
  if (center) c.center = *center;
  c.angle = angle;
  c.flip = flip;
  c.mod = {color.r, color.g, color.b, color.a};
  c.clip = clip_;
  recording_->push_back(c);
}

void CanvasRenderer::drawImage(const DrawItem& item, const Letterbox& box) {
  const Vec2 pivot = box.toPixels(item.center);
  float w = item.size.x * box.scale, h = item.size.y * box.scale;
  if (item.kind == DrawItem::Kind::Dot) {
    blit(sprites_->dot().texture, nullptr, pivot, {}, w, h, item.angle, false, item.color);
    return;
  }
  // A plain rectangle is filled, not drawn as a stretched white texture: SDL's
  // software renderer scales and blends a copy through a temporary surface,
  // several times the cost of a fill.
  if (const std::optional<SDL_Rect> plain = plainFillPixels(item, box)) {
    fillRect(*plain, item.color);
    return;
  }
  const SpriteCache::Texture* tex = nullptr;
  if (!item.sprite.empty()) {
    if (item.preserveAspect) {
      if (auto natural = sprites_->naturalSize(item.sprite)) {
        const float aspect = natural->x / natural->y;
        if (w / h > aspect) w = h * aspect;
        else h = w / aspect;
      }
    }
    bool pending = false;
    tex = sprites_->get(item.sprite, w, h, &pending);
    // Still being rasterised: drawn the frame it arrives, not as a plain
    // rectangle meanwhile.
    if (!tex && pending) return;
  }
  if (!tex) tex = &sprites_->white();
  // Horizontal fill from the left edge: the left part of the picture, in the
  // left part of the rectangle.
  SDL_Rect src{0, 0, tex->width, tex->height};
  Vec2 offset{};
  if (item.fill < 1) {
    const float fw = w * item.fill;
    src.w = std::max(1, static_cast<int>(std::lround(tex->width * item.fill)));
    offset = {-(w - fw) * 0.5f, 0};  // along the rectangle's own x axis; blit turns it with the rectangle
    w = fw;
  }
  blit(tex->texture, &src, pivot, offset, w, h, item.angle, item.mirrored, item.color);
}

namespace {
// A text drawn in its own colours (it holds colour emoji) takes only the alpha.
Color tintOf(const FontCache::Rendered& r, Color c) { return r.ownColours ? Color{255, 255, 255, c.a} : c; }
}  // namespace

int CanvasRenderer::textPixels(float units, float scale) {
  return clampedPixels(std::round(units * scale), 1, kMaxFontPixels);
}

void CanvasRenderer::drawText(const DrawItem& item, const Letterbox& box) {
  const Vec2 pivot = box.toPixels(item.center);
  const float boxW = item.size.x * box.scale, boxH = item.size.y * box.scale;
  int px = textPixels(item.fontSize, box.scale);
  const int outline = item.outlineWidth > 0 ? textPixels(item.outlineWidth, box.scale) : 0;
  const int wrap = item.wrap ? clampedPixels(std::floor(boxW), 1, kMaxWrapPixels) : 0;

  const FontCache::Rendered* r = fonts_->render(item.font, px, 0, item.text, wrap, item.align, item.color);
  for (int tries = 0; item.bestFit && r && tries < 6 && (r->width > boxW + 0.5f || r->height > boxH + 0.5f); ++tries) {
    const float k = std::min(boxW / static_cast<float>(r->width), boxH / static_cast<float>(r->height));
    const int smaller = clampedPixels(std::floor(static_cast<float>(px) * std::min(k, 0.97f)), 6, kMaxFontPixels);
    if (smaller == px) break;
    px = smaller;
    r = fonts_->render(item.font, px, 0, item.text, wrap, item.align, item.color);
  }
  const float tw = r ? static_cast<float>(r->width) : 0.0f;
  const float th = r ? static_cast<float>(r->height) : static_cast<float>(fonts_->lineHeight(item.font, px));
  // The text block's top-left corner in the box's frame (pixels, y down, from the box centre).
  float x = item.align == TextAlign::Left ? -boxW * 0.5f : (item.align == TextAlign::Right ? boxW * 0.5f - tw : -tw * 0.5f);
  float y = item.verticalAlign == VerticalAlign::Top ? -boxH * 0.5f
            : item.verticalAlign == VerticalAlign::Bottom ? boxH * 0.5f - th
                                                          : -th * 0.5f;

  if (r && outline > 0) {
    if (const auto* o = fonts_->render(item.font, px, outline, item.text, wrap, item.align, item.outlineColor)) {
      const Vec2 c{x - static_cast<float>(outline) + static_cast<float>(o->width) * 0.5f,
                   y - static_cast<float>(outline) + static_cast<float>(o->height) * 0.5f};
      blit(o->texture, nullptr, pivot, c, static_cast<float>(o->width), static_cast<float>(o->height), item.angle,
           false, tintOf(*o, item.outlineColor));
    }
  }
  if (r) blit(r->texture, nullptr, pivot, Vec2{x + tw * 0.5f, y + th * 0.5f}, tw, th, item.angle, false, tintOf(*r, item.color));

  if (item.caret >= 0) {
    // Input fields are one line: the caret follows the text before it.
    const std::string before = item.text.substr(0, utf8Offset(item.text, static_cast<std::size_t>(item.caret)));
    const float cx = x + static_cast<float>(fonts_->measure(item.font, px, before));
    const float lineH = static_cast<float>(fonts_->lineHeight(item.font, px));
    const float cw = std::max(2.0f, static_cast<float>(px) * 0.07f);
    const float cy = y + (th - lineH) * 0.5f;
    blit(sprites_->white().texture, nullptr, pivot, Vec2{cx + cw * 0.5f, cy + lineH * 0.5f}, cw, lineH * 0.9f,
         item.angle, false, item.caretColor);
  }
}

}  // namespace engine
