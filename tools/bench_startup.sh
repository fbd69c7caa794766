#!/usr/bin/env bash
# Start of whole processes: `runway` until its first presented frame (the
# first scene, the consent dialog: these data folders never answer it; it
# quits right after) against a bare SDL program that opens the same window and
# presents once, built here from the same SDL; and the same bare program
# opening the audio subsystem and a device too, or drawing one tinted picture
# before its present (the least any game's first frame draws: a software GL
# driver compiles its first drawing pipeline for it). Each run gives the time to its
# first frame (read from what it prints right after it), the time to its exit
# and its CPU time.
#
# Runs alternate (bare, bare with audio, bare with a picture, game, ...) so a load swing on the
# machine hits all alike, and the figures are medians with their ranges.
# Four rounds: with a sound device (SDL's dummy driver, which always opens)
# and without one (the ALSA driver pointed at a card that does not exist: the
# driver starts, the device does not open, and the game falls back to
# silence), each with a warm raster cache (the data folder a first, untimed
# run filled, as a returning player has it) and a cold one (raster-cache/
# removed before every run, as on a first start). The files themselves are
# in the system's file cache in both: that cache is only emptied by root.
# The game opens its sound device only after its first frame: its timed runs
# quit before that (their whole run holds no device), so whether it fell back
# to silence is read from the untimed first run, which lasts a second.
# For the game each round also gives its start steps' share (the medians of
# the log's "Start-up steps" line and of the first frame's work in the frame
# log, split into making the draw calls and the present as the window's log
# line "First frame: drawing .. ms, present .. ms" says; the rest is the
# process start and loading the libraries), and in how many runs its first
# frame showed every picture (the log's "first shown with" line says when
# not) and waited for some (the log's "waited .. ms for" line).
#
#   tools/bench_startup.sh [pairs] [other-runway-binary]
#
# pairs defaults to 20. A second binary (an older build, say) joins the
# alternation, so before and after are timed under the same load.
# Build first: cmake --build --preset default --target runway. Runs under the
# current display, else Xvfb, else SDL's dummy video driver.
set -euo pipefail
cd "$(dirname "$0")/.."
# The comment above, as the usage text.
usage() { echo "usage: tools/bench_startup.sh [pairs] [other-runway-binary]"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }
refuse() { echo "$(basename "$0"): $1" >&2; usage >&2; exit 2; }
case "${1:-}" in -h | --help) usage; exit 0 ;; esac
[ $# -le 2 ] || refuse "at most two arguments: pairs and another binary"
pairs="${1:-20}"
other="${2:-}"
[[ "$pairs" =~ ^[1-9][0-9]*$ ]] || refuse "pairs must be a whole number above 0, not '$pairs'"
bin="$PWD/build/default/src/runway"
[ -x "$bin" ] || { echo "build the game first: cmake --build --preset default --target runway" >&2; exit 2; }
[ -z "$other" ] || [ -x "$other" ] || refuse "not an executable: $other"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/bare.c" <<'C'
#include <SDL.h>
#include <stdio.h>
int main(int argc, char** argv) {
  /* "audio": open the audio subsystem and a device as well, as the game does;
     "picture": draw one blended, tinted picture before the present, the least
     a game's first frame draws. */
  const int audio = argc > 1 && argv[1][0] == 'a', picture = argc > 1 && argv[1][0] == 'p';
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (audio && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want = {0}, have;
    want.freq = 44100; want.format = AUDIO_S16SYS; want.channels = 2; want.samples = 1024;
    SDL_OpenAudioDevice(NULL, 0, &want, &have, 0);
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {}
  SDL_SetRenderDrawColor(r, 27, 14, 34, 255);
  SDL_RenderClear(r);
  if (picture) {
    static Uint32 pixels[128 * 128];
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 128, 128);
    SDL_Rect to = {20, 20, 256, 256};
    for (int i = 0; i < 128 * 128; ++i) pixels[i] = 0x80FF8040u;
    SDL_UpdateTexture(t, NULL, pixels, 128 * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, 200, 180, 160);
    SDL_RenderCopy(r, t, NULL, &to);
  }
  SDL_RenderPresent(r);
  puts("presented");
  fflush(stdout);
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
  # Three figures of one run of "$@": wall milliseconds to its first shown frame (the
  # first line on standard output saying so: the game logs "Showing scene" right after
  # its first present, the bare program "presented"), wall milliseconds to its exit,
  # and CPU milliseconds (user + system). `times` (a builtin, so not in a pipe) sums
  # the shell's finished children: the run is the difference.
  ms() {
    local start end seen
    rm -f "$work/seen"
    times >"$work/before"
    start=$(date +%s%N)
    { "$@" 2>/dev/null || true; } | {
      while IFS= read -r line; do
        case "$line" in *"Showing scene"* | presented) date +%s%N >"$work/seen"; break ;; esac
      done
      cat >/dev/null
    }
    end=$(date +%s%N)
    times >"$work/after"
    seen=$(cat "$work/seen" 2>/dev/null || echo "$end")
    echo "$(((seen - start) / 1000000)) $(((end - start) / 1000000)) $(tail -qn1 "$work/before" "$work/after" |
      awk '{ n = 0; for (i = 1; i <= 2; ++i) { split($i, p, /[ms]/); n += p[1] * 60000 + p[2] * 1000 } v[NR] = n }
           END { printf "%.0f", v[2] - v[1] }')"
  }
  median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
  spread() { sort -n | awk '{ v[NR] = $1 } END { printf "%s-%s", v[1], v[NR] }'; }
  round() {  # label, raster cache (warm|cold), then environment assignments for the round
    local label="$1" cache="$2"
    shift 2
    local names=(bare bareaudio barepicture game)
    [ -z "$other" ] || names+=(other)
    local -A cmd=([bare]="$work/bare" [bareaudio]="$work/bare" [barepicture]="$work/bare" [game]="$bin" [other]="$other")
    local n
    for n in "${names[@]}"; do : >"$work/$n.times"; done
    : >"$work/game.steps"
    : >"$work/game.whole"
    # One untimed run each warms the file cache and makes the data folders.
    for n in "${names[@]}"; do
      case "$n" in
        bare) env "$@" "${cmd[$n]}" >/dev/null 2>&1 || true ;;
        bareaudio) env "$@" "${cmd[$n]}" audio >/dev/null 2>&1 || true ;;
        barepicture) env "$@" "${cmd[$n]}" picture >/dev/null 2>&1 || true ;;
        *) env "$@" "${cmd[$n]}" --data-dir "$work/data-$n" --quit-after 1 >/dev/null 2>&1 || true ;;
      esac
    done
    local silent
    silent=$(grep -c "playing silently" "$work/data-game/runway.log" 2>/dev/null || true)
    for _ in $(seq "$pairs"); do
      for n in "${names[@]}"; do
        case "$n" in
          bare) ms env "$@" "${cmd[$n]}" >>"$work/$n.times" ;;
          bareaudio) ms env "$@" "${cmd[$n]}" audio >>"$work/$n.times" ;;
          barepicture) ms env "$@" "${cmd[$n]}" picture >>"$work/$n.times" ;;
          *)
            [ "$cache" = warm ] || rm -rf "$work/data-$n/raster-cache"
            ms env "$@" "${cmd[$n]}" --data-dir "$work/data-$n" --quit-after 0.001 --frame-log "$work/frames-$n.tsv" \
              >>"$work/$n.times"
            if [ "$n" = game ]; then
              # This run's steps (the last line of the log) and its first frame's work.
              echo "$(grep 'Start-up steps' "$work/data-game/runway.log" | tail -n1 |
                sed -E 's/.*checks ([0-9.]+) ms, (components [0-9.]+ ms, )?services ([0-9.]+) ms, content ([0-9.]+) ms, window ([0-9.]+) ms, networks ([0-9.]+) ms, first scene ([0-9.]+) ms.*/\1 \3 \4 \5 \6 \7/') $(awk -F'\t' 'NR == 2 { printf "%.1f", $3 }' "$work/frames-game.tsv") $(grep 'First frame: drawing' "$work/data-game/runway.log" | tail -n1 |
                sed -E 's/.*drawing ([0-9.]+) ms, present ([0-9.]+) ms.*/\1 \2/')" >>"$work/game.steps"
              # Whether its first frame showed every picture, and how long it waited for them.
              echo "$(grep -c 'first shown with' "$work/data-game/runway.log" || true) $(grep -o "' waited [0-9.]* ms for" \
                "$work/data-game/runway.log" | tail -n1 | sed -E 's/.* waited ([0-9.]+) ms.*/\1/')" >>"$work/game.whole"
            fi
            ;;
        esac
      done
    done
    # The first frame is what a player waits for; the whole run adds the exit (closing a
    # sound device waits out its buffer). CPU time swings less on a busy machine.
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
    figures() { local i; for i in 1 2 3; do cut -d' ' -f$i "$work/$1.times" | median; done | tr '\n' ' '; }
    # Each run's own first-frame ratio against the bare run just before it, median and range.
    pairs_ratio() {
      paste -d' ' <(cut -d' ' -f1 "$work/$1.times") <(cut -d' ' -f1 "$work/$2.times") |
        awk '{ printf "%.3f\n", $1 / $2 }' >"$work/pairs"
      echo "$(median <"$work/pairs") (pairs $(spread <"$work/pairs"))"
    }
    local b a p g o
    read -r -a b <<<"$(figures bare)"
    read -r -a a <<<"$(figures bareaudio)"
    read -r -a p <<<"$(figures barepicture)"
    read -r -a g <<<"$(figures game)"
    echo "== $label, $cache raster cache ($*; $pairs alternated runs each; the game fell back to silence: $([ "${silent:-0}" -gt 0 ] && echo yes || echo no))"
    echo "   medians (first frame range)   first frame   whole run   CPU"
    printf '   bare SDL window  (%9s)  %8s ms %8s ms %6s ms\n' "$(cut -d' ' -f1 "$work/bare.times" | spread)" "${b[@]}"
    printf '   bare with audio  (%9s)  %8s ms %8s ms %6s ms\n' "$(cut -d' ' -f1 "$work/bareaudio.times" | spread)" "${a[@]}"
    printf '   bare, a picture  (%9s)  %8s ms %8s ms %6s ms\n' "$(cut -d' ' -f1 "$work/barepicture.times" | spread)" "${p[@]}"
    printf '   runway           (%9s)  %8s ms %8s ms %6s ms\n' "$(cut -d' ' -f1 "$work/game.times" | spread)" "${g[@]}"
    echo "   runway / bare              $(ratio "${g[0]}" "${b[0]}") first frame (each pair: $(pairs_ratio game bare)), $(ratio "${g[1]}" "${b[1]}") whole run, $(ratio "${g[2]}" "${b[2]}") CPU"
    echo "   runway / bare with audio   $(ratio "${g[0]}" "${a[0]}") first frame (each pair: $(pairs_ratio game bareaudio))"
    echo "   runway / bare, a picture   $(ratio "${g[0]}" "${p[0]}") first frame (each pair: $(pairs_ratio game barepicture))"
    local steps=(checks services content window networks "first scene" "first frame's work" "of it drawing"
      "and present")
    local i line=""
    for i in 1 2 3 4 5 6 7 8 9; do
      line+="${steps[$((i - 1))]} $(cut -d' ' -f$i "$work/game.steps" | median) ms, "
    done
    echo "   runway's steps (medians): ${line%, }"
    local waits
    waits=$(awk 'NF > 1 { print $2 }' "$work/game.whole")
    echo "   runway's first frame showed every picture in $(awk '$1 == 0' "$work/game.whole" | wc -l) of $pairs runs;" \
      "it waited for pictures in $(printf '%s' "$waits" | grep -c . || true)$([ -z "$waits" ] || echo " (median $(median <<<"$waits") ms)")"
    if [ -n "$other" ]; then
      read -r -a o <<<"$(figures other)"
      printf '   %s\n                      %8s ms %8s ms %6s ms\n' "$other" "${o[@]}"
      echo "   that / bare        $(ratio "${o[0]}" "${b[0]}") first frame, $(ratio "${o[1]}" "${b[1]}") whole run, $(ratio "${o[2]}" "${b[2]}") CPU"
    fi
    rm -rf "$work"/data-*
  }
  round "with a sound device" warm SDL_AUDIODRIVER=dummy
  round "with a sound device" cold SDL_AUDIODRIVER=dummy
  round "without a sound device" warm SDL_AUDIODRIVER=alsa ALSA_CARD=runway-no-such-card
  round "without a sound device" cold SDL_AUDIODRIVER=alsa ALSA_CARD=runway-no-such-card
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  measure
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a -s '-screen 0 720x1280x24' bash -c "$(declare -f measure); measure"
else
  export SDL_VIDEODRIVER=dummy
  measure
fi
