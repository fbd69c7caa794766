#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class CanvasRenderer;

// Draws one part of the live tree off-screen, with the same drawing code as
// the screen, and encodes it as a PNG: a picture a player keeps, made the
// same way whether the game runs in a window or headless. Its own software
// surface and picture caches, so the screen's renderer is never touched.
class PictureWriter {
 public:
  // Pictures from contentDir/art, fonts from contentDir/fonts.
  PictureWriter(std::filesystem::path contentDir, Color background);
  ~PictureWriter();
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  // Until the app provides one, a writer with no content folder: every
  // picture fails with a reason instead of drawing blanks.
  static std::unique_ptr<PictureWriter> makeDefault();

  // The PNG bytes of what `root` and its active descendants draw now, as on
  // the screen but without the rest of the tree, letterboxed into `width` x
  // `height` pixels. `root` is meant to cover the canvas (a full-screen card),
  // so a 9:16 size shows it whole. Nullopt with a reason in *error.
  std::optional<std::string> renderPng(Engine& engine, const Object& root, int width, int height,
                                       std::string* error = nullptr);

  // The largest side accepted: a few times a phone screen.
  static constexpr int kMaxSide = 4096;

 private:
  bool prepare(int width, int height, std::string* error);
  void release();

  std::filesystem::path contentDir_;
  Color background_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<CanvasRenderer> canvas_;
};

}  // namespace engine
