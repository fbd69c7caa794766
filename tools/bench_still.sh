#!/usr/bin/env bash
# CPU of the whole process (every thread, user + system) while a screen sits
# still in a real window, for each screen that should rest: the main menu
# under reduce motion, the lookbook holding 1, 10 and 100 looks, the dressing
# screen before and after a first choice, and a contest's result card; and
# the main menu with motion on, whose one button pulses (it should cost what
# that button needs, not a whole screen a frame). Each
# run settles for a few seconds (SETTLE, 6), then counts CPU time from
# /proc/PID/stat over SECONDS_MEASURED (20) s: that time over the wall time,
# in % of a core.
#
#   tools/bench_still.sh [runs] [old-binary [old-content]]
#
# runs defaults to 3. The screens are measured side by side. With an old
# binary (a copy of an earlier build) each screen is measured with it and with the current build in turns (old, new,
# old, new ...), and the medians of both are printed. Runs under a private
# 540 x 960 Xvfb screen per run; taps are sent with xdotool. The data
# folders (a finished contest, reduce motion on, 10 and 100 looks) are made
# by the current build's headless script runs first. PIN=2,3 runs each game
# and its Xvfb on those cores only (taskset), away from other work.
set -euo pipefail
self="$(readlink -f "$0")"
cd "$(dirname "$0")/.."
# The comment above, as the usage text.
usage() { echo "usage: tools/bench_still.sh [runs] [old-binary [old-content]]"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$self"; }
refuse() { echo "$(basename "$0"): $1" >&2; usage >&2; exit 2; }
case "${1:-}" in -h | --help) usage; exit 0 ;; esac
[ $# -le 3 ] || refuse "three arguments at most: runs, an old binary and its content folder"
runs="${1:-3}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || refuse "runs must be a whole number above 0, not '$runs'"
old="${2:-}"
[ -z "$old" ] || [ -x "$old" ] || refuse "the old binary '$old' is not an executable file"
oldContent="${3:-$PWD/content}"
bin="$PWD/build/default/src/runway"
content="$PWD/content"
seconds="${SECONDS_MEASURED:-20}"
settle="${SETTLE:-6}"
[ -x "$bin" ] || { echo "build first: cmake --build --preset default --target runway" >&2; exit 2; }
for t in Xvfb xdotool python3; do
  command -v "$t" >/dev/null || { echo "$t is missing: scripts/install-deps.sh" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# One contest played headless leaves a look, a save and the consent given.
cat >"$work/prep.rws" <<'RWS'
expect scene Consent
until Canvas/Dialog active 1
tap Canvas/Dialog/Card/Yes
until scene MyMainMenu 6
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
tap Canvas/Ready/Submit
until Canvas/LevelComplete active 26
tap Canvas/LevelComplete/Home
until scene MyMainMenu 12
RWS
cat >"$work/motion.rws" <<'RWS'
until scene MyMainMenu 6
tap Canvas/Settings/Gear
tap Canvas/Settings/Panel/Card/Motion/Switch
expect field SettingsPanel.reduceMotion true
tap Canvas/Settings/Panel/Card/Close
RWS
"$bin" --headless --data-dir "$work/base" --fresh-data --seed 45 --script "$work/prep.rws" >/dev/null
rm -rf "$work/base/raster-cache"
cp -r "$work/base" "$work/menu"
"$bin" --headless --data-dir "$work/menu" --scene MyMainMenu --seed 45 --script "$work/motion.rws" >/dev/null
python3 - "$work" <<'PY'
import copy, json, shutil, sys
work = sys.argv[1]
book = json.load(open(f"{work}/base/Lookbook.json"))
for n in (1, 10, 100):
    shutil.copytree(f"{work}/base", f"{work}/looks{n}")
    b = copy.deepcopy(book)
    b["looks"] = [dict(copy.deepcopy(book["looks"][0]), number=i + 1) for i in range(n)]
    json.dump(b, open(f"{work}/looks{n}/Lookbook.json", "w"))
PY

# screen name, data folder, first scene, taps ("x,y wait" pairs in window points)
screens=(
  "menu_reduce_motion|menu|MyMainMenu|"
  "lookbook_1|looks1|Lookbook|"
  "lookbook_10|looks10|Lookbook|"
  "lookbook_100|looks100|Lookbook|"
  "dressing|base|BridalFashiomMode|"
  "dressing_chosen|base|BridalFashiomMode|295,825:1"
  "result_card|base|BridalFashiomMode|435,120:2 318,645:22"
  "menu_motion|base|MyMainMenu|"
)
pin=()
if [ -n "${PIN:-}" ]; then
  command -v taskset >/dev/null || { echo "taskset is missing: scripts/install-deps.sh" >&2; exit 2; }
  pin=(taskset -c "$PIN")
fi

# CPU % of a core used by one run of `binary` on one screen, on its own X display.
measure() {  # binary content screen-entry display
  local binary="$1" cont="$2" entry="$3" display="$4"
  IFS='|' read -r name data scene taps <<<"$entry"
  local dir="$work/run-$name-$display"
  rm -rf "$dir"
  cp -r "$work/$data" "$dir"
  "${pin[@]}" Xvfb ":$display" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
  local xpid=$!
  sleep 1
  DISPLAY=":$display" "${pin[@]}" "$binary" --data-dir "$dir" --content "$cont" --scene "$scene" --seed 45 \
    --quit-after 120 >/dev/null 2>&1 &
  local gpid=$!
  sleep 3
  for t in $taps; do
    local at="${t%%:*}" pause="${t##*:}"
    DISPLAY=":$display" xdotool mousemove "${at%%,*}" "${at##*,}" click 1
    sleep "$pause"
  done
  sleep "$settle"
  local tck a b
  tck=$(getconf CLK_TCK)
  # A run that ended early counts as nothing measured, and its screen goes too.
  a=$(awk '{ print $14 + $15 }' "/proc/$gpid/stat" 2>/dev/null || echo x)
  sleep "$seconds"
  b=$(awk '{ print $14 + $15 }' "/proc/$gpid/stat" 2>/dev/null || echo x)
  kill "$gpid" 2>/dev/null || true
  wait "$gpid" 2>/dev/null || true
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  if [ "$a" = x ] || [ "$b" = x ]; then
    echo "$name: the game stopped before it was measured" >&2
    return 0
  fi
  awk -v a="$a" -v b="$b" -v t="$tck" -v s="$seconds" 'BEGIN { printf "%.2f\n", (b - a) * 100 / (t * s) }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The screens run side by side, each on a display of its own; each screen's
# runs alternate old and new, so a swing of the machine's load hits both.
base=$((200 + RANDOM % 300))
index=0
for entry in "${screens[@]}"; do
  (
    display=$((base + index))
    for ((i = 0; i < runs; ++i)); do
      [ -n "$old" ] && measure "$old" "$oldContent" "$entry" "$display" >>"$work/old-$index"
      measure "$bin" "$content" "$entry" "$display" >>"$work/new-$index"
    done
  ) &
  index=$((index + 1))
done
wait

printf '%-20s %s\n' "screen" "$([ -n "$old" ] && echo "old: median (runs)      new: median (runs)" || echo "median (runs)"), % of a core"
index=0
for entry in "${screens[@]}"; do
  name="${entry%%|*}"
  line="$(printf '%-20s' "$name")"
  for kind in old new; do
    f="$work/$kind-$index"
    [ -f "$f" ] || continue
    line+="$(printf ' %6s (%s)' "$(median <"$f")" "$(tr '\n' ' ' <"$f" | sed 's/ $//')")"
  done
  echo "$line"
  index=$((index + 1))
done
