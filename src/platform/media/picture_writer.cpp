/*
 * Draws one object and its descendants off screen and returns the picture as PNG bytes in memory.
 * renderPng() has prepare() supply a surface, renderer and canvas of the requested size, filters
 * the engine's draw list down to the subtree, draws it, and encodes through an SDL stream backed
 * by a string. The surface, renderer and canvas are kept between calls and rebuilt when the size
 * changes. Failures return nullopt, with the reason in error if the caller passed one.
 */
#include "platform/media/picture_writer.h"

#include <cstring>
#include <unordered_set>

#include "platform/media/canvas_renderer.h"
#include "platform/media/draw_list.h"
#include "platform/media/image_library.h"

namespace engine {
namespace {

void setError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// An SDL stream that grows a string, so the PNG can be written whole and
// crash-safely by the storage layer instead of by SDL_image into the target.
struct Growing {
  std::string bytes;
  std::size_t at = 0;
};

// data1 must point to a Growing that outlives the stream.
Growing& growing(SDL_RWops* rw) { return *static_cast<Growing*>(rw->hidden.unknown.data1); }

Sint64 growingSize(SDL_RWops* rw) { return static_cast<Sint64>(growing(rw).bytes.size()); }

// RW_SEEK_SET falls through to base 0. A position past the end is accepted; the next write fills
// the gap with zeros.
Sint64 growingSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Growing& g = growing(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(g.at);
  else if (whence == RW_SEEK_END) base = static_cast<Sint64>(g.bytes.size());
  const Sint64 to = base + offset;
  if (to < 0) return SDL_SetError("seek before the start of a PNG being written");
  g.at = static_cast<std::size_t>(to);
  return to;
}

std::size_t growingRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }

// Overwrites at the current position and grows only when needed: 3 bytes at position 4 of 10 leave
// the size at 10 and move the position to 7. The result counts items, not bytes, as SDL expects.
std::size_t growingWrite(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
  Growing& g = growing(rw);
  const std::size_t n = size * count;
  if (g.bytes.size() < g.at + n) g.bytes.resize(g.at + n);
  std::memcpy(g.bytes.data() + g.at, data, n);
  g.at += n;
  return count;
}

// Frees only the stream object; the bytes belong to the caller's Growing and are still read after
// the close.
int growingClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

void collectIds(const Object& o, std::unordered_set<std::uint64_t>& ids) {
  ids.insert(o.id());
  for (const auto& child : o.children()) collectIds(*child, ids);
}

}  // namespace

PictureWriter::PictureWriter(std::filesystem::path contentDir, Color background)
    : contentDir_(std::move(contentDir)), background_(background) {}

PictureWriter::~PictureWriter() { release(); }

// The empty content folder makes prepare() refuse, so this writer reports an error for every
// picture.
std::unique_ptr<PictureWriter> PictureWriter::makeDefault() {
  return std::make_unique<PictureWriter>(std::filesystem::path(), Color{0, 0, 0, 255});
}

void PictureWriter::release() {
  canvas_.reset();  // its textures belong to the renderer
  // The software renderer draws into surface_, so it goes first. Nulling both pointers makes a
  // repeated call harmless.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

bool PictureWriter::prepare(int width, int height, std::string* error) {
  if (contentDir_.empty()) {
    setError(error, "no pictures to draw with: the game's content folder was not given to the picture writer");
    return false;
  }
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    setError(error, "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels was asked for; each side must be 1 to " + std::to_string(kMaxSide));
    return false;
  }
  // A failed setup ends in release(), so a surface that is still here has its renderer and canvas
  // too.
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  release();
  // Opaque pixels, as the screenshots: a shared picture has no see-through parts.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // release() left renderer_ null, so this one test catches a failed surface as well as a failed
  // renderer. The error is read before release() makes further SDL calls.
  if (!renderer_) {
    setError(error, std::string("no off-screen surface to draw on (") + SDL_GetError() + ")");
    release();
    return false;
  }
  canvas_ = std::make_unique<CanvasRenderer>(renderer_, contentDir_ / "art", contentDir_ / "fonts", background_);
  return true;
}

std::optional<std::string> PictureWriter::renderPng(Engine& engine, const Object& root, int width, int height,
                                                    std::string* error) {
  if (!prepare(width, height, error)) return std::nullopt;
  std::unordered_set<std::uint64_t> ids;
  collectIds(root, ids);
  DrawList list = buildDrawList(engine);
  // The list covers everything the engine draws; erasing by object id keeps the remaining items in
  // their drawing order.
  std::erase_if(list, [&](const DrawItem& item) { return !ids.contains(item.objectId); });
  canvas_->fonts().findFallbacksAgain();  // faces the page fetched since the last picture
  canvas_->draw(list, width, height);

  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    setError(error, std::string("cannot encode the picture (") + SDL_GetError() + ")");
    return std::nullopt;
  }
  // Declared outside the stream's lifetime: the save closes rw before out is read or destroyed.
  Growing out;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = growingSize;
  rw->seek = growingSeek;
  rw->read = growingRead;
  rw->write = growingWrite;
  rw->close = growingClose;
  const bool ok = images().savePngRw(surface_, rw, 1) == 0;  // closes (frees) the stream either way
  if (!ok || out.bytes.empty()) {
    setError(error, std::string("cannot encode the picture as PNG (") + SDL_GetError() + ")");
    return std::nullopt;
  }
  // out.bytes is a member, not a local variable, so without std::move the whole PNG would be
  // copied.
  return std::move(out.bytes);
}

}  // namespace engine
