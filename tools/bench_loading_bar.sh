#!/usr/bin/env bash
# The loading bar into each contest on two cores: the game, the display
# server and the input all on CPUs 0 and 1 (taskset), the way a cheap phone
# shares its few cores. Counts the drawn frames shown for longer than 33 ms
# while the bar fills (its four seconds of game time before the contest's
# first frame: a scripted run steps its clock by 1/60 s a frame, so they are
# the 240 frames before it, however long each took): the goal is none.
#
# Two builds of the game run in turns (A, B, A, B, ...), ROUNDS times each per
# mode, each run on a fresh data folder (no pictures made yet, so the raster
# threads share the two cores too): the selection scene, the profile panel
# saved, a mode, the versus panel's start button, the bar, the contest's
# first frames. Reports per build and mode the median and range of late bar
# frames and of the worst bar frame, and what the new build's log says the
# scene built ahead cost the main thread.
#
#   tools/bench_loading_bar.sh A_BINARY [B_BINARY] [MODE...]
#
# B_BINARY defaults to build/default/src/runway; MODE to the four contest
# modes. ROUNDS (default 5) sets the runs per build and mode; CPUS (default
# 0,1) the cores. Runs a 1080 x 1920 Xvfb screen of its own on those cores.
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { echo "usage: tools/bench_loading_bar.sh A_BINARY [B_BINARY] [MODE...]"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }
refuse() { echo "$(basename "$0"): $1" >&2; usage >&2; exit 2; }
case "${1:-}" in -h | --help) usage; exit 0 ;; "") refuse "name the build to compare with" ;; -*) refuse "no option '$1'" ;; esac
[ -f "$1" ] && [ -x "$1" ] || refuse "no game binary at '$1'"
a="$(realpath "$1")"; shift
b="$PWD/build/default/src/runway"
if [ $# -gt 0 ] && [ -x "$1" ] && [ -f "$1" ]; then b="$(realpath "$1")"; shift; fi
for bin in "$a" "$b"; do [ -x "$bin" ] || refuse "no game binary at $bin"; done
all=(BridalFashiomMode DressUpDashMode FashionDivaMode FashionSagaMode)
modes=("$@")
for m in "${modes[@]}"; do
  [[ " ${all[*]} " == *" $m "* ]] || refuse "no contest mode '$m' (the modes: ${all[*]})"
done
[ ${#modes[@]} -gt 0 ] || modes=("${all[@]}")
rounds="${ROUNDS:-5}"
cpus="${CPUS:-0,1}"
command -v taskset >/dev/null || refuse "taskset (util-linux) is needed"
command -v xvfb-run >/dev/null || refuse "xvfb-run (xvfb) is needed"
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# No interstitial covers the start button; the banner stays.
printf '{"ads": {"direct": {"interstitial": {"fill": 0}, "appOpen": {"fill": 0}}}}\n' >"$work/no-interstitials.json"
export work a b rounds cpus

script() {  # mode
  echo "until scene Selection 10"
  echo "frames 1"
  echo "until Canvas/AvatarPanel active 5"
  echo "tap Canvas/AvatarPanel/Panel/SaveButton"
  echo "until Canvas/ModePanel active 5"
  echo "tap Canvas/ModePanel/$1"
  echo "until Canvas/VsPanel/StartButton active 10"
  echo "tap Canvas/VsPanel/StartButton"
  echo "until scene $1 10"
  echo "frames 30"
}

measure() {
  set -euo pipefail
  for ((r = 1; r <= rounds; r++)); do
    for mode in "$@"; do
      for which in A B; do
        bin=$([ "$which" = A ] && echo "$a" || echo "$b")
        run="$work/$which-$mode-$r"
        script "$mode" >"$run.rws"
        if ! "$bin" --window --fresh-data --data-dir "$run.data" --scene Selection --seed 7 \
             --config "$work/no-interstitials.json" --frame-log "$run.tsv" --script "$run.rws" >/dev/null 2>&1; then
          echo "the run of $mode by $which ($r) failed: see $run.data/runway.log" >&2
          tail -5 "$run.data/runway.log" >&2
          exit 1
        fi
        cp "$run.data/runway.log" "$run.log"
        rm -rf "$run.data"
      done
    done
  done
  echo "== The loading bar into each contest on CPUs $cpus ($rounds runs per build and mode, alternating; SDL_AUDIODRIVER=$SDL_AUDIODRIVER)"
  echo "   A: $a"
  echo "   B: $b"
  python3 - "$work" "$rounds" "$@" <<'PY'
import re, statistics, sys
work, rounds, modes = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
late_ms = 1000 / 30  # a bar below 30 frames a second
bar_frames_count = 4 * 60  # the bar's four seconds on the script's fixed step

def bar_frames(tsv, mode):
    rows = [l.rstrip("\n").split("\t") for l in open(tsv)][1:]
    f = [dict(start=float(r[1]), drawn=r[5] == "1", scene=r[6]) for r in rows]
    for x, y in zip(f, f[1:]):
        x["shown"] = y["start"] - x["start"]
    entry = next(i for i in range(1, len(f)) if f[i]["scene"] == mode and f[i - 1]["scene"] != mode)
    return [x["shown"] for x in f[max(0, entry - bar_frames_count):entry] if x["drawn"]]

def spread(values, fmt):
    return f"{fmt.format(statistics.median(values))} ({fmt.format(min(values))}-{fmt.format(max(values))})"

for mode in modes:
    for which in "AB":
        late, worst, ahead = [], [], []
        for r in range(1, rounds + 1):
            run = f"{work}/{which}-{mode}-{r}"
            bar = bar_frames(run + ".tsv", mode)
            late.append(sum(1 for v in bar if v > late_ms))
            worst.append(max(bar))
            for line in open(run + ".log"):
                m = re.search(rf"Pictures of '{mode}': \d+ asked for ahead \(([\d.]+) ms on the main thread"
                              r"(?: over (\d+) frames, at most ([\d.]+) ms in one)?", line)
                if m:
                    ahead.append(m.groups())
        said = ""
        if ahead:
            total = [float(x[0]) for x in ahead]
            said = f"; built ahead in {spread(total, '{:.1f}')} ms"
            if ahead[0][1]:
                said += (f" over {spread([int(x[1]) for x in ahead], '{:.0f}')} frames,"
                         f" at most {spread([float(x[2]) for x in ahead], '{:.1f}')} ms in one")
            else:
                said += " in one frame"
        print(f"   {mode:18} {which}: bar frames over 33 ms {spread(late, '{:.0f}')}, worst {spread(worst, '{:.1f}')} ms{said}")
PY
}

taskset -c "$cpus" xvfb-run -a -s '-screen 0 1080x1920x24' bash -c "$(declare -f script measure); measure ${modes[*]}"
