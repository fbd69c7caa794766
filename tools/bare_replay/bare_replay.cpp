// A bare SDL program: the yardstick for what the game's window costs. It opens
// the window the game opens (size, flags, hints, renderer and vsync) and draws,
// every frame, the texture copies of one frame the game logged (the script
// command `drawlog`): the same texels, at the same places, with the same
// modulation and clipping. It knows nothing of the engine, so the figure it
// prints is SDL's own cost for that frame; the game's `framecpu` prints the
// same line for its own frames.
//
//   runway_bare_replay [--shot FILE.png] DIR [FRAMES [WARMUP]]
//
// FRAMES (default 300) are measured after WARMUP (default 30) unmeasured ones.
// --shot writes the first frame as a PNG, to compare with the game's `shot`.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// One logged draw. A texture of 0 or more is an index into Frame::textures, and -1 means a plain
// filled rectangle. The angle, center and flip are used only when turned is nonzero; src, turned,
// angle, center and flip play no part for a rectangle.
struct Copy {
  int texture = 0;
  SDL_Rect src{};
  SDL_FRect dst{};
  int turned = 0;
  double angle = 0;
  SDL_FPoint center{};
  int flip = 0;
  int r = 255, g = 255, b = 255, a = 255;
  SDL_Rect clip{};
};

// The file is a path relative to the log's directory. It is read with >>, so it ends at the first
// whitespace. blend and scale hold the numbers of SDL_BlendMode and SDL_ScaleMode values and are
// cast back when the texture is made.
struct TextureFile {
  std::string file;
  int width = 0, height = 0, blend = 0, scale = 0;
};

struct Frame {
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  int bgR = 0, bgG = 0, bgB = 0;
  std::vector<TextureFile> textures;
  std::vector<Copy> copies;
};

// Reads the fields strictly in the order written. The labels between the numbers land in word and
// are dropped, only the first being compared. On false, why holds the message and f may be partly
// filled, so the caller must not draw it.
bool readLog(const std::string& dir, Frame& f, std::string& why) {
  std::ifstream in(dir + "/draws.txt");
  if (!in) {
    why = "no " + dir + "/draws.txt (write one with the game's script command `drawlog DIR`)";
    return false;
  }
  std::string word;
  int version = 0;
  std::size_t textures = 0, copies = 0;
  in >> word >> version;
  if (word != "runway-draw-log" || version != 2) {
    why = dir + "/draws.txt is not a draw log of version 2 (write it again with this build's `drawlog`)";
    return false;
  }
  in >> word >> f.windowWidth >> f.windowHeight >> word >> f.outputWidth >> f.outputHeight;
  in >> word >> f.bgR >> f.bgG >> f.bgB >> word >> textures;
  // A failed read leaves the stream failed, so testing it here stops a large count from looping on
  // after the data has run out. The check after both loops then reports it.
  for (std::size_t i = 0; i < textures && in; ++i) {
    TextureFile t;
    int index = 0;
    in >> word >> index >> t.file >> t.width >> t.height >> t.blend >> t.scale;
    f.textures.push_back(t);
  }
  in >> word >> copies;
  for (std::size_t i = 0; i < copies && in; ++i) {
    Copy c;
    in >> word >> c.texture >> c.src.x >> c.src.y >> c.src.w >> c.src.h >> c.dst.x >> c.dst.y >> c.dst.w >> c.dst.h >>
        c.turned >> c.angle >> c.center.x >> c.center.y >> c.flip >> c.r >> c.g >> c.b >> c.a >> c.clip.x >> c.clip.y >>
        c.clip.w >> c.clip.h;
    // Drawing indexes the texture list without a check of its own, so the range is enforced here:
    // with 3 textures, -1 to 2 pass and 3 is refused.
    if (c.texture < -1 || (c.texture >= 0 && static_cast<std::size_t>(c.texture) >= textures)) {
      why = "copy " + std::to_string(i) + " names a texture the log does not have";
      return false;
    }
    f.copies.push_back(c);
  }
  if (!in || f.copies.size() != copies || f.textures.size() != textures) {
    why = dir + "/draws.txt ends early or holds something that is not a number";
    return false;
  }
  return true;
}

// User plus system time of the whole process, all its threads included. 1 s and 250000 µs of user
// time with 0 s and 500000 µs of system time give 1.75.
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// An absent argument gives the fallback, and a malformed or negative one gives -1, which the
// caller rejects. "300" gives 300; "30x", "-5" and an empty text give -1.
long long count(const char* text, long long fallback) {
  if (!text) return fallback;
  char* end = nullptr;
  const long long n = std::strtoll(text, &end, 10);
  return (end != text && *end == '\0' && n >= 0) ? n : -1;
}

// Must run before the present, since the back buffer's contents are not defined after it. The size
// is the renderer's output in pixels, which can exceed the window's size on a high-DPI display. A
// failure is printed but does not stop the replay.
void writeShot(SDL_Renderer* renderer, const std::string& png) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!s || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) != 0 ||
      IMG_SavePNG(s, png.c_str()) != 0)
    std::cerr << "runway_bare_replay: cannot write " << png << ": " << SDL_GetError() << "\n";
  if (s) SDL_FreeSurface(s);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: runway_bare_replay [--shot FILE.png] DIR [FRAMES [WARMUP]]\n"
      "Replays the frame the game's `drawlog` wrote into DIR, FRAMES times (300) after WARMUP (30).\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  std::string shot;
  if (argc >= 3 && std::string(argv[1]) == "--shot") {
    shot = argv[2];
    // Shifts the option away so that the positions below hold with or without it: "--shot a.png d
    // 100" leaves d in argv[1] and 100 in argv[2].
    argv += 2;
    argc -= 2;
  }
  if (argc < 2 || argc > 4 || argv[1][0] == '-') {
    std::cerr << kUsage;
    return 2;
  }
  const std::string dir = argv[1];
  const long long frames = count(argc > 2 ? argv[2] : nullptr, 300);
  const long long warmup = count(argc > 3 ? argv[3] : nullptr, 30);
  if (frames <= 0 || warmup < 0) {
    std::cerr << "runway_bare_replay: FRAMES is a whole number above 0 and WARMUP one of 0 or more\n";
    return 2;
  }
  Frame f;
  std::string why;
  // The log is read before SDL starts, because the window's size comes from it and a bad log then
  // ends the run without opening a window.
  if (!readLog(dir, f, why)) {
    std::cerr << "runway_bare_replay: " << why << "\n";
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "runway_bare_replay: SDL video failed to start: " << SDL_GetError() << "\n";
    return 3;
  }
  // As the game's window: the same hints, flags and renderer choice.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, f.windowWidth,
                                        f.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  // Falls back to software drawing, requested without vsync. A window that failed to open leaves
  // the renderer null too, so the single test below covers both failures.
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::cerr << "runway_bare_replay: no window or renderer: " << SDL_GetError() << "\n";
    return 3;
  }
  // SDL can turn text input on by itself when video starts, and the replay reads no text.
  SDL_StopTextInput();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  // Asked of the renderer actually obtained, as it may differ from the one requested. The answer
  // decides whether the loop below sleeps.
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  std::vector<SDL_Texture*> textures;
  // Textures are kept in log order because copies refer to them by index. One that cannot be
  // loaded ends the run, as skipping it would shift the indices after it.
  for (const TextureFile& t : f.textures) {
    SDL_Surface* s = IMG_Load((dir + "/" + t.file).c_str());
    SDL_Texture* tex = s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!tex) {
      std::cerr << "runway_bare_replay: cannot load " << dir << "/" << t.file << ": " << SDL_GetError() << "\n";
      return 2;
    }
    SDL_SetTextureBlendMode(tex, static_cast<SDL_BlendMode>(t.blend));
    SDL_SetTextureScaleMode(tex, static_cast<SDL_ScaleMode>(t.scale));
    textures.push_back(tex);
  }

  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  double cpuStart = 0;
  auto wallStart = std::chrono::steady_clock::now();
  bool open = true;
  // With a warmup of 30 and 300 frames, i runs from 0 to 329 and both clocks restart at 30, so
  // frames 30 to 329 are measured. A quit event still lets the current frame finish.
  for (long long i = 0; open && i < warmup + frames; ++i) {
    if (i == warmup) {
      cpuStart = cpuSeconds();
      wallStart = std::chrono::steady_clock::now();
    }
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) open = false;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(f.bgR), static_cast<Uint8>(f.bgG), static_cast<Uint8>(f.bgB),
                           255);
    SDL_RenderClear(renderer);
    for (const Copy& c : f.copies) {
      // Set ahead of the branch so that it applies to rectangles and textures alike.
      SDL_RenderSetClipRect(renderer, &c.clip);
      if (c.texture < 0) {  // a plain rectangle, filled as the game fills it
        // The casts drop the fraction, so an x of 10.75 fills from 10.
        const SDL_Rect r{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                         static_cast<int>(c.dst.h)};
        // Without blending, the alpha given to the fill would have no effect on what lies beneath.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b),
                               static_cast<Uint8>(c.a));
        SDL_RenderFillRect(renderer, &r);
        continue;
      }
      SDL_Texture* t = textures[static_cast<std::size_t>(c.texture)];
      // Modulation stays on the texture until changed, and several copies may share one texture,
      // so it is set anew for each copy.
      SDL_SetTextureColorMod(t, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b));
      SDL_SetTextureAlphaMod(t, static_cast<Uint8>(c.a));
      if (c.turned)
        SDL_RenderCopyExF(renderer, t, &c.src, &c.dst, c.angle, &c.center, static_cast<SDL_RendererFlip>(c.flip));
      else
        SDL_RenderCopyF(renderer, t, &c.src, &c.dst);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    if (i == 0 && !shot.empty()) writeShot(renderer, shot);
    SDL_RenderPresent(renderer);
    // The game's pacing: with vsync the present waited; without, sleep out the 1/60 s.
    const double left = 1.0 / 60.0 - static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
    // A frame that took 4 ms leaves about 12.667 ms and sleeps 12. The lower bound also keeps a
    // late frame's negative remainder away from the unsigned cast.
    if (!vsync && left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
  // Time asleep or waiting for vsync adds to wall but hardly to cpu. 0.6 s of CPU over 300 frames
  // prints as 2.000 ms per frame.
  const double cpu = cpuSeconds() - cpuStart;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("Frame CPU: %.3f ms per frame over %lld frames (wall %.3f ms per frame)\n",
              cpu * 1000.0 / static_cast<double>(frames), frames, wall * 1000.0 / static_cast<double>(frames));
  std::printf("Bare replay: %zu copies of %zu textures, renderer %s%s\n", f.copies.size(), f.textures.size(),
              info.name ? info.name : "?", vsync ? " with vsync" : " without vsync");
  // Textures go first, since destroying the renderer frees those it still owns and would leave
  // these pointers dangling.
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
