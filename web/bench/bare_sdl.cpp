// The yardstick for the page's first frame: SDL2 (the same build the game
// links) opens a canvas of the game's size, clears it and presents once.
#include <SDL.h>
#include <emscripten.h>

// Its stages on the page's timeline, named as the game's are.
void mark(const char* stage) {
  EM_ASM({ performance.mark('runway:' + UTF8ToString($0)); }, stage);
}

int main() {
  mark("main");
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  mark("display");
  SDL_SetRenderDrawColor(renderer, 43, 27, 61, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  EM_ASM({ requestAnimationFrame(function () {
    window.runwayFirstFrame = performance.now();
    performance.mark('runway:first-frame');
  }); });
  return 0;
}
