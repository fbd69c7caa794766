#!/usr/bin/env bash
# Cold start of whole processes: `runway` until its first presented frame of
# the splash (it quits right after it) against a bare SDL program that opens
# the same window and presents once, built here from the same SDL.
#
# Runs alternate (bare, game, bare, game ...) so a load swing on the machine
# hits both alike, and the figures are medians. Two rounds: with a sound
# device (SDL's dummy driver, which always opens) and without one (the ALSA
# driver pointed at a card that does not exist: the driver starts, the device
# does not open, and the game falls back to silence).
#
#   tools/bench_startup.sh [pairs] [other-runway-binary]
#
# pairs defaults to 20. A second binary (an older build, say) joins the
# alternation, so before and after are timed under the same load.
# Build first: cmake --build --preset default --target runway. Runs under the
# current display, else Xvfb, else SDL's dummy video driver.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs="${1:-20}"
other="${2:-}"
bin="$PWD/build/default/src/runway"
[ -x "$bin" ] || { echo "build the game first: cmake --build --preset default --target runway" >&2; exit 2; }
[ -z "$other" ] || [ -x "$other" ] || { echo "not an executable: $other" >&2; exit 2; }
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
export work pairs bin other

measure() {
  set -euo pipefail
  ms() {  # milliseconds one run of "$@" takes, output discarded
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
  }
  median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
  round() {  # label, then environment assignments for the round
    local label="$1"
    shift
    local names=(bare game)
    [ -z "$other" ] || names+=(other)
    local -A cmd=([bare]="$work/bare" [game]="$bin" [other]="$other")
    local n
    for n in "${names[@]}"; do : >"$work/$n.times"; done
    # One untimed run each warms the file cache and makes the data folders.
    for n in "${names[@]}"; do
      if [ "$n" = bare ]; then env "$@" "${cmd[$n]}" >/dev/null 2>&1 || true; continue; fi
      env "$@" "${cmd[$n]}" --data-dir "$work/data-$n" --quit-after 0.001 >/dev/null 2>&1 || true
    done
    local silent
    silent=$(grep -c "playing silently" "$work/data-game/runway.log" 2>/dev/null || true)
    for _ in $(seq "$pairs"); do
      for n in "${names[@]}"; do
        if [ "$n" = bare ]; then
          ms env "$@" "${cmd[$n]}" >>"$work/$n.times"
        else
          ms env "$@" "${cmd[$n]}" --data-dir "$work/data-$n" --quit-after 0.001 >>"$work/$n.times"
        fi
      done
    done
    local b g
    b=$(median <"$work/bare.times")
    g=$(median <"$work/game.times")
    echo "== $label ($*; $pairs alternated runs each; the game fell back to silence: $([ "${silent:-0}" -gt 0 ] && echo yes || echo no))"
    echo "   bare SDL window, first present: median $b ms"
    echo "   runway, first splash frame:     median $g ms  ratio game / bare $(awk -v g="$g" -v b="$b" 'BEGIN { printf "%.2f", g / b }')"
    if [ -n "$other" ]; then
      local o
      o=$(median <"$work/other.times")
      echo "   $other: median $o ms  ratio / bare $(awk -v g="$o" -v b="$b" 'BEGIN { printf "%.2f", g / b }')"
    fi
    rm -rf "$work"/data-*
  }
  round "with a sound device" SDL_AUDIODRIVER=dummy
  round "without a sound device" SDL_AUDIODRIVER=alsa ALSA_CARD=runway-no-such-card
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  measure
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a -s '-screen 0 720x1280x24' bash -c "$(declare -f measure); measure"
else
  export SDL_VIDEODRIVER=dummy
  measure
fi
