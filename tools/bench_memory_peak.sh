#!/usr/bin/env bash
# Peak memory in a real window against a bare window holding the same
# textures: the main menu, and a whole contest.
#
# The game plays a script in a 540 x 960 window (`runway --window --script`):
# the main menu for 5 s, or the main menu, one contest (four categories
# dressed, submit, the judging, the award) and back. A run of its own logs
# frames with `drawlog`: the main menu; and for the contest, the dressed model
# just before the submit, the judging's busiest moment (7.75 s after the
# submit, both models' accessories pulsing) and the award (the result card
# up). runway_bare_replay (tools/bare_replay/) then opens the same window with
# the same renderer and draws each logged frame's texture copies for 120
# frames. Peak RSS of each whole process (/usr/bin/time's %M), game and bare
# alternating, PAIRS pairs (3 by default); medians and ranges. The menu's
# game peak is set against its one bare frame; the whole contest's game peak
# against the largest of the bare peaks of its three frames (the contest's
# peak comes where it holds the most textures, at the judging or the award,
# not at the dressing screen). The ratio of the medians is the figure (the
# goal: at most 1.2).
#
#   tools/bench_memory_peak.sh [PAIRS]
#
# RUNWAY=BINARY measures another build of the game (an older copy, to set
# before and after side by side).
# Build first: cmake --build --preset default --target runway runway_bare_replay.
# Runs under the current display, else a 1080 x 1920 Xvfb screen.
set -euo pipefail
cd "$(dirname "$0")/.."
# The comment above, as the usage text.
usage() { echo "usage: tools/bench_memory_peak.sh [PAIRS]"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }
refuse() { echo "$(basename "$0"): $1" >&2; usage >&2; exit 2; }
case "${1:-}" in -h | --help) usage; exit 0 ;; esac
[ $# -le 1 ] || refuse "one argument at most: the number of pairs"
pairs="${1:-3}"
[[ "$pairs" =~ ^[1-9][0-9]*$ ]] || refuse "PAIRS must be a whole number above 0, not '$pairs'"
bin="${RUNWAY:-$PWD/build/default/src/runway}"
bare="$PWD/build/default/tools/bare_replay/runway_bare_replay"
for b in "$bin" "$bare"; do
  [ -x "$b" ] || { echo "build first: cmake --build --preset default --target runway runway_bare_replay" >&2; exit 2; }
done
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
printf '%s\n' '{"ads": {"direct": {"interstitial": {"fill": 0}, "appOpen": {"fill": 0}},' \
  '"mediation": {"interstitial": {"fill": 0}, "appOpen": {"fill": 0}}},' \
  '"promo": {"listAddress": "http://127.0.0.1:1/list.json", "iconBaseAddress": "http://127.0.0.1:1/"}}' \
  >"$work/config.json"

menu='until Canvas/Dialog active 1
tap Canvas/Dialog/Card/Yes
until scene MyMainMenu 6
wait 3'
contest="$menu
call MyMainMenu.Play BridalFashiomMode
until scene BridalFashiomMode 6
wait 0.6
tap Canvas/Wardrobe/Strips/Dress/Content/Item02
tap Canvas/Wardrobe/Categories/Content/Hair
tap Canvas/Wardrobe/Strips/Hair/Content/Item01
press Canvas/Wardrobe/Categories/Content/NeckLace
tap Canvas/Wardrobe/Strips/NeckLace/Content/Item00
press Canvas/Wardrobe/Categories/Content/Bangels
tap Canvas/Wardrobe/Strips/Bangels/Content/Item02
wait 2.1
DRESSED
tap Canvas/Ready/Submit
wait 7.75
JUDGING
until Canvas/LevelComplete active 19
wait 2.5
AWARD
tap Canvas/LevelComplete/Home
until scene MyMainMenu 12
wait 1"
printf '%s\ndrawlog %s/log-menu\nwait 2\n' "$menu" "$work" >"$work/menu-log.rws"
printf '%s\nwait 2\n' "$menu" >"$work/menu.rws"
contest_log="${contest/DRESSED/drawlog $work/log-dressed}"
contest_log="${contest_log/JUDGING/drawlog $work/log-judging}"
echo "${contest_log/AWARD/drawlog $work/log-award}" >"$work/contest-log.rws"
contest="${contest/JUDGING/}"
contest="${contest/DRESSED/}"
echo "${contest/AWARD/}" >"$work/contest.rws"
export work pairs bin bare

measure() {
  set -euo pipefail
  median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
  range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.1f to %.1f", lo / 1024, hi / 1024 }'; }
  peak() {  # output file, command...
    local out="$1"
    shift
    /usr/bin/time -f '%M' -o "$work/kb" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    cat "$work/kb" >>"$out"
  }
  game() { "$bin" --window --data-dir "$work/data" --fresh-data --seed 1 --config "$work/config.json" --script "$1"; }
  game "$work/menu-log.rws" >/dev/null 2>&1
  game "$work/contest-log.rws" >/dev/null 2>&1
  frames="menu dressed judging award"
  for f in $frames; do
    [ -f "$work/log-$f/draws.txt" ] || { echo "no frame logged for $f: see $work/data/runway.log" >&2; exit 1; }
    : >"$work/$f.bare"
  done
  : >"$work/menu.game"
  : >"$work/contest.game"
  for _ in $(seq "$pairs"); do
    peak "$work/menu.game" "$bin" --window --data-dir "$work/data" --fresh-data --seed 1 --config "$work/config.json" \
      --script "$work/menu.rws"
    peak "$work/menu.bare" "$bare" "$work/log-menu" 120 30
    peak "$work/contest.game" "$bin" --window --data-dir "$work/data" --fresh-data --seed 1 --config "$work/config.json" \
      --script "$work/contest.rws"
    for f in dressed judging award; do peak "$work/$f.bare" "$bare" "$work/log-$f" 120 30; done
  done
  mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
  echo "== Peak RSS in a 540 x 960 window, game against a bare window with the same frame's textures ($pairs alternated pairs)"
  for f in $frames; do
    printf '   bare %-8s %3d copies: median %s MB (%s)\n' "$f" "$(grep -c '^copy ' "$work/log-$f/draws.txt")" \
      "$(mb "$(median <"$work/$f.bare")")" "$(range <"$work/$f.bare")"
  done
  # The contest's yardstick: the bare frame with the largest median peak.
  largest=$(for f in dressed judging award; do echo "$(median <"$work/$f.bare") $f"; done | sort -n | tail -1)
  for f in menu contest; do
    g=$(median <"$work/$f.game")
    if [ "$f" = menu ]; then against=menu; else against="${largest#* }"; fi
    b=$(median <"$work/$against.bare")
    printf '   %-8s runway median %s MB (%s) against bare %s %s MB: ratio %.2f\n' "$f" "$(mb "$g")" \
      "$(range <"$work/$f.game")" "$against" "$(mb "$b")" "$(awk -v g="$g" -v b="$b" 'BEGIN { print g / b }')"
  done
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  measure
else
  xvfb-run -a -s '-screen 0 1080x1920x24' bash -c "$(declare -f measure); measure"
fi
