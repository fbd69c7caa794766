#!/usr/bin/env bash
# Cold start of whole processes: `runway` until its first presented frame of
# the splash (it quits right after it) against a bare SDL program that opens a
# window and presents once, built here from the same SDL. Uses hyperfine when
# installed, else a plain loop. Runs under the current display, else Xvfb,
# else SDL's dummy video driver.
#   tools/bench_startup.sh [runs]        (build first: ninja -C build/default runway)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"
bin="$PWD/build/default/src/runway"
[ -x "$bin" ] || { echo "build the game first: ninja -C build/default runway" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/bare.c" <<'C'
#include <SDL.h>
int main(int argc, char** argv) {
  (void)argc; (void)argv;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {}
  SDL_SetRenderDrawColor(r, 27, 14, 34, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
C
cc -O2 "$work/bare.c" $(pkg-config --cflags --libs sdl2) -o "$work/bare"

game="$bin --data-dir $work/data --quit-after 0.001"
bare="$work/bare"
measure() {
  export SDL_AUDIODRIVER=dummy
  if command -v hyperfine >/dev/null; then
    hyperfine --warmup 3 --runs "$runs" -N "$bare" "$game"
    return
  fi
  for name in bare game; do
    cmd="${!name}"
    $cmd >/dev/null 2>&1  # warm the file cache
    start=$(date +%s%N)
    for _ in $(seq "$runs"); do $cmd >/dev/null 2>&1; done
    end=$(date +%s%N)
    eval "${name}_ms=$(( (end - start) / runs / 1000000 ))"
  done
  echo "bare SDL window, first present: ${bare_ms} ms"
  echo "runway, first splash frame:     ${game_ms} ms"
  awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN { if (b > 0) printf "ratio game / bare: %.1f\n", g / b }'
}
export -f measure 2>/dev/null || true
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  measure
elif command -v xvfb-run >/dev/null; then
  export runs bare game
  xvfb-run -a -s '-screen 0 720x1280x24' bash -c "$(declare -f measure); measure"
else
  SDL_VIDEODRIVER=dummy measure
fi
