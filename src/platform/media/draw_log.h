#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// One texture copy as the canvas renderer issued it to SDL, with the state it
// set for it, or (no texture) one plain rectangle it filled: `dst` on whole
// pixels, in the colour `mod`, blended. A frame's copies, with the textures' texels, are what a bare SDL
// program needs to draw the same frame: the window benchmark replays them to
// see what the engine costs on top of SDL.
struct TextureCopy {
  SDL_Texture* texture = nullptr;  // null: a filled rectangle
  SDL_Rect src{};
  SDL_FRect dst{};
  bool turned = false;  // drawn with SDL_RenderCopyExF (angle, centre, flip)
  double angle = 0;
  SDL_FPoint center{};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color mod{255, 255, 255, 255};  // colour and alpha modulation
  SDL_Rect clip{};
};

struct DrawLogFrame {
  int windowWidth = 0, windowHeight = 0;  // points; the output size may be larger on high-DPI screens
  int outputWidth = 0, outputHeight = 0;
  SDL_Color background{};
  std::vector<TextureCopy> copies;
};

// Writes `frame` into `dir` (made if missing): "draws.txt", the copies in
// order with a header (format below), and "texture-N.png" per texture, read
// back from `renderer` through a render target. False with a reason in *error.
//
//   runway-draw-log 2
//   window W H
//   output W H
//   background R G B
//   textures N
//   texture INDEX FILE WIDTH HEIGHT BLENDMODE SCALEMODE      (N lines)
//   copies M
//   copy TEX SX SY SW SH DX DY DW DH TURNED ANGLE CX CY FLIP R G B A CX CY CW CH   (M lines; the last four: clip)
//
// A copy with TEX -1 is a filled rectangle (SDL_RenderFillRect of DX DY DW DH,
// blended, in R G B A); its source and turning fields are 0.
bool writeDrawLog(SDL_Renderer* renderer, const DrawLogFrame& frame, const std::filesystem::path& dir,
                  std::string* error);

}  // namespace engine
