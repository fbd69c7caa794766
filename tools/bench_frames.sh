#!/usr/bin/env bash
# CPU per animated frame in a real window: `runway` against a bare SDL
# program (runway_bare_replay) that opens the same window with the same
# renderer and vsync and draws, every frame, the texture copies of one frame
# the game logged: the same texels at the same places. Both processes print
# user + system time of the whole process (every thread) over N frames / N.
#
# Three frames, each from the game's own run in a window (`runway --window
# --script`): the splash while its loading bar fills, the judging while both
# models' accessories pulse (BridalFashiomMode, seed 45, whose free look
# wins), and the win with confetti, the coin count and the result card.
# Runs alternate (game, bare, game, bare ...) so a load swing hits both alike;
# the figures are medians, and the ratio is also taken pair by pair.
#
#   tools/bench_frames.sh [pairs]
#
# pairs defaults to 10. The audio device is SDL's dummy driver unless
# SDL_AUDIODRIVER says otherwise; SDL_RENDER_VSYNC=0 turns vsync off in both.
# Build first: cmake --build --preset default --target runway runway_bare_replay.
# Runs under the current display, else a 1080 x 1920 Xvfb screen.
set -euo pipefail
cd "$(dirname "$0")/.."
# The comment above, as the usage text.
usage() { echo "usage: tools/bench_frames.sh [pairs]"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }
refuse() { echo "$(basename "$0"): $1" >&2; usage >&2; exit 2; }
case "${1:-}" in -h | --help) usage; exit 0 ;; esac
[ $# -le 1 ] || refuse "one argument at most: the number of pairs"
pairs="${1:-10}"
[[ "$pairs" =~ ^[1-9][0-9]*$ ]] || refuse "pairs must be a whole number above 0, not '$pairs'"
bin="$PWD/build/default/src/runway"
bare="$PWD/build/default/tools/bare_replay/runway_bare_replay"
for b in "$bin" "$bare"; do
  [ -x "$b" ] || { echo "build first: cmake --build --preset default --target runway runway_bare_replay" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# The contest from its scene: the four required categories dressed with free
# items, then submitted. Judging starts at the submit.
dress='until scene BridalFashiomMode 6
wait 0.6
tap Canvas/Wardrobe/Strips/Dress/Content/Item02
tap Canvas/Wardrobe/Categories/Content/Hair
tap Canvas/Wardrobe/Strips/Hair/Content/Item02
press Canvas/Wardrobe/Categories/Content/NeckLace
tap Canvas/Wardrobe/Strips/NeckLace/Content/Item02
press Canvas/Wardrobe/Categories/Content/Bangels
tap Canvas/Wardrobe/Strips/Bangels/Content/Item02
wait 2.1
tap Canvas/Ready/Submit'
# Each frame is logged in the middle of the stretch that is measured:
# splash 0.5-2.5 s; judging 7.5-8.0 s after the submit; the win 14.8-15.8 s.
printf 'wait 1.5\ndrawlog %s/log-splash\n' "$work" >"$work/splash-log.rws"
printf 'wait 0.5\nframecpu 120\n' >"$work/splash.rws"
printf '%s\nwait 7.75\ndrawlog %s/log-judging\nwait 7.55\nexpect Canvas/Winner active\ndrawlog %s/log-win\n' \
  "$dress" "$work" "$work" >"$work/contest-log.rws"
printf '%s\nwait 7.5\nframecpu 30\nwait 6.8\nframecpu 60\n' "$dress" >"$work/contest.rws"
export work pairs bin bare

measure() {
  set -euo pipefail
  median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
  cpu() { grep -m"$1" '^Frame CPU:' | tail -1 | awk '{ print $3 }'; }  # the n-th figure a run printed
  game() {  # scene, script, data folder
    "$bin" --window --data-dir "$work/data" --fresh-data --scene "$1" --seed 45 --script "$2" 2>/dev/null |
      grep '^Frame CPU:' | awk '!seen[$0]++' || true  # the log repeats each line on standard output
  }
  game Splash "$work/splash-log.rws" >/dev/null
  if ! game BridalFashiomMode "$work/contest-log.rws" >/dev/null || [ ! -f "$work/log-win/draws.txt" ]; then
    echo "the contest script did not reach the win: see $work/data/runway.log (does seed 45 still win?)" >&2
    exit 1
  fi
  for f in splash judging win; do : >"$work/$f.game"; : >"$work/$f.bare"; : >"$work/$f.ratio"; done
  for _ in $(seq "$pairs"); do
    out=$(game Splash "$work/splash.rws")
    echo "$out" | cpu 1 >>"$work/splash.game"
    "$bare" "$work/log-splash" 120 30 2>/dev/null | cpu 1 >>"$work/splash.bare"
    out=$(game BridalFashiomMode "$work/contest.rws")
    echo "$out" | cpu 1 >>"$work/judging.game"
    echo "$out" | cpu 2 >>"$work/win.game"
    "$bare" "$work/log-judging" 30 30 2>/dev/null | cpu 1 >>"$work/judging.bare"
    "$bare" "$work/log-win" 60 30 2>/dev/null | cpu 1 >>"$work/win.bare"
  done
  renderer=$(grep -m1 -o 'renderer .*' "$work/data/runway.log" || true)
  echo "== CPU per frame in a 540 x 960 window ($renderer; SDL_AUDIODRIVER=$SDL_AUDIODRIVER; $pairs alternated pairs)"
  for f in splash judging win; do
    paste "$work/$f.game" "$work/$f.bare" | awk '$1 != "" && $2 > 0 { print $1 / $2 }' >"$work/$f.ratio"
    g=$(median <"$work/$f.game")
    b=$(median <"$work/$f.bare")
    r=$(median <"$work/$f.ratio")
    copies=$(grep -c '^copy ' "$work/log-$f/draws.txt")
    printf '   %-8s %3d copies: runway median %6.3f ms, bare median %6.3f ms, ratio %.2f (median of pair ratios %.2f)\n' \
      "$f" "$copies" "$g" "$b" "$(awk -v g="$g" -v b="$b" 'BEGIN { print g / b }')" "$r"
  done
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  measure
else
  xvfb-run -a -s '-screen 0 1080x1920x24' bash -c "$(declare -f measure); measure"
fi
