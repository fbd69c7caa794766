/*
 * Saves one drawn frame as a folder: draws.txt with the frame's settings and texture copies, and a
 * PNG for each distinct texture. writeDrawLog numbers the textures in order of first use, gets the
 * texels of each through readBack, then writes the copies with those numbers. The first failure
 * ends the work with a reason and leaves whatever was already written.
 */
#include "platform/media/draw_log.h"

#include <fstream>
#include <iomanip>
#include <map>

#include "platform/media/image_library.h"

namespace engine {
namespace {

// The texels of `texture`, copied unblended onto a render target and read
// back: SDL has no way to read a texture directly.
SDL_Surface* readBack(SDL_Renderer* renderer, SDL_Texture* texture, std::string& why) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) {
    why = std::string("a texture cannot be queried (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    why = std::string("the renderer cannot draw into a texture (") + SDL_GetError() + ")";
    return nullptr;
  }
  // The target and the texture's blend and modulation are remembered because they are changed
  // below, and later draws with this texture rely on them.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  // The copy must hold the raw texels: an alpha modulation of 128 left in place would turn a texel
  // alpha of 200 into about 100.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);

  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Without a surface the target is never switched, and the block below is skipped.
  bool ok = out && SDL_SetRenderTarget(renderer, target) == 0;
  if (ok) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    ok = SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0 &&
         SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) == 0;
  }
  // The reason is taken before the restoring calls, which could replace SDL's error text.
  if (!ok) why = std::string("a texture cannot be read back (") + SDL_GetError() + ")";
  // Runs after success and failure alike, so the renderer gets its earlier target back before the
  // temporary one is destroyed.
  SDL_SetRenderTarget(renderer, previous);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_DestroyTexture(target);
  if (!ok && out) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  // The caller owns the surface and frees it; null means `why` holds the reason.
  return out;
}

}  // namespace

bool writeDrawLog(SDL_Renderer* renderer, const DrawLogFrame& frame, const std::filesystem::path& dir,
                  std::string* error) {
  auto failed = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::error_code ec;
  // With an error code this does not throw, and a folder that already exists is no error.
  std::filesystem::create_directories(dir, ec);
  if (ec) return failed("cannot make the folder " + dir.string() + ": " + ec.message());

  std::map<SDL_Texture*, int> index;
  std::vector<SDL_Texture*> textures;
  // Seeding null keeps fills out of `textures`: copies using A, null, B, A give the textures A, B
  // and are written with the indices 0, -1, 1, 0.
  index[nullptr] = -1;  // a filled rectangle
  for (const TextureCopy& c : frame.copies)
    if (index.emplace(c.texture, static_cast<int>(textures.size())).second) textures.push_back(c.texture);

  std::ofstream out(dir / "draws.txt");
  if (!out) return failed("cannot write " + (dir / "draws.txt").string());
  // Nine significant digits are enough to read a float back exactly.
  out << std::setprecision(9);
  out << "runway-draw-log 2\n"
      << "window " << frame.windowWidth << ' ' << frame.windowHeight << '\n'
      << "output " << frame.outputWidth << ' ' << frame.outputHeight << '\n'
      << "background " << int(frame.background.r) << ' ' << int(frame.background.g) << ' '
      << int(frame.background.b) << '\n'
      << "textures " << textures.size() << '\n';
  for (std::size_t i = 0; i < textures.size(); ++i) {
    std::string why;
    SDL_Surface* texels = readBack(renderer, textures[i], why);
    if (!texels) return failed(why);
    const std::string name = "texture-" + std::to_string(i) + ".png";
    const bool saved = images().savePng(texels, (dir / name).string().c_str()) == 0;
    const int w = texels->w, h = texels->h;
    SDL_FreeSurface(texels);
    if (!saved) return failed("cannot write " + (dir / name).string() + ": " + SDL_GetError());
    // readBack has restored the blend mode by now, so this is the one the frame was drawn with
    // unless it was changed since.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureBlendMode(textures[i], &blend);
    SDL_GetTextureScaleMode(textures[i], &scale);
    out << "texture " << i << ' ' << name << ' ' << w << ' ' << h << ' ' << int(blend) << ' ' << int(scale) << '\n';
  }
  out << "copies " << frame.copies.size() << '\n';
  for (const TextureCopy& c : frame.copies) {
    // Each texture got its index in the first loop, so this lookup adds no entry. The int casts
    // make the colour bytes print as numbers instead of characters.
    out << "copy " << index[c.texture] << ' ' << c.src.x << ' ' << c.src.y << ' ' << c.src.w << ' ' << c.src.h << ' '
        << c.dst.x << ' ' << c.dst.y << ' ' << c.dst.w << ' ' << c.dst.h << ' ' << (c.turned ? 1 : 0) << ' '
        << c.angle << ' ' << c.center.x << ' ' << c.center.y << ' ' << int(c.flip) << ' ' << int(c.mod.r) << ' '
        << int(c.mod.g) << ' ' << int(c.mod.b) << ' ' << int(c.mod.a) << ' ' << c.clip.x << ' ' << c.clip.y << ' '
        << c.clip.w << ' ' << c.clip.h << '\n';
  }
  // Flushing pushes buffered text out first, so a write that fails late, as on a full disk, still
  // shows in the stream's state.
  out.flush();
  if (!out) return failed("cannot write " + (dir / "draws.txt").string());
  return true;
}

}  // namespace engine
