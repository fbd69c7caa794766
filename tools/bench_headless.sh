#!/usr/bin/env bash
# Headless contests, end to end: how many seconds of game time a whole
# headless process plays per second of wall time, per contest mode.
#
# The contest script tests/e2e/contest/contest.rws (consent, menu, one mode
# dressed, submitted, judged, the award counted, back to the menu) for each
# mode of tests/e2e/contest/modes.txt, or each SCRIPT given (named
# contest_<mode>.rws), is played as a whole process with --frame-log, on a fresh data folder and seed 1. For each mode it reports
# the mode's frames (the frames whose scene is the mode: the dressing, the
# judging and the result card): their count, their game time (the fixed 1/60 s
# step each) against the work they took (the frame log's work_ms); the same
# after the mode's first two frames (the first builds the scene, the second
# runs its start steps); and the ratio for the whole process (all frames' game
# time against its wall time, start-up and exit included).
#
#   tools/bench_headless.sh [--runs N] [--against OLD_RUNWAY] [SCRIPT...]
#
# With --against, each run plays the old binary and this build's in turn
# (alternating, so a busy machine weighs on both alike) and the report adds
# the new / old speed ratio of each pair; read ratios and medians, not one
# run's figures (the old binary must take --script-arg, or give SCRIPTs).
# N defaults to 7. Build first: cmake --build --preset default --target runway.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$PWD/build/default/src/runway"
runs=7
old=""
usage() {
  echo "usage: tools/bench_headless.sh [--runs N] [--against OLD_RUNWAY] [SCRIPT...]"
  sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"
}
scripts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) [ $# -ge 2 ] || { usage >&2; exit 2; }; runs="$2"; shift 2 ;;
    --against) [ $# -ge 2 ] || { usage >&2; exit 2; }; old="$(realpath "$2")"; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "bench_headless: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) scripts+=("$(realpath "$1")"); shift ;;
  esac
done
[ -x "$bin" ] || { echo "build first: cmake --build --preset default --target runway" >&2; exit 2; }
[ -z "$old" ] || [ -x "$old" ] || { echo "--against: $old is not a program" >&2; exit 2; }
# A mode of the contest script is the entry "mode:MODE PROPS RESULT_CHECKS".
[ ${#scripts[@]} -gt 0 ] || while read -r line; do scripts+=("mode:$line"); done \
  < <(grep -v '^#' tests/e2e/contest/modes.txt)
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

binaries=(new)
[ -z "$old" ] || binaries=(old new)

# One run: prints "mode frames work_ms wall_ms all_frames".
play() {  # which, script, run
  local which="$1" script="$2" run="$3" prog="$bin"
  [ "$which" = new ] || prog="$old"
  local stem args=()
  if [[ "$script" == mode:* ]]; then
    read -r m props checks <<<"${script#mode:}"
    args=(--script-arg "MODE=$m" --script-arg "PROPS=$props" --script-arg "RESULT_CHECKS=$checks")
    script="$PWD/tests/e2e/contest/contest.rws"
    stem="contest_$m"
  else
    stem="$(basename "$script" .rws)"
  fi
  local data="$work/data-$which-$stem-$run" log="$work/$which-$stem-$run.tsv"
  local t0 t1
  t0=$(date +%s%N)
  if ! "$prog" --headless --seed 1 --fresh-data --data-dir "$data" --frame-log "$log" --script "$script" "${args[@]}" \
      >"$work/$which-$stem-$run.out" 2>&1; then
    echo "$which: $stem failed (run $run): see $data/runway.log" >&2
    tail -5 "$work/$which-$stem-$run.out" >&2
    exit 1
  fi
  t1=$(date +%s%N)
  rm -rf "$data"
  # The mode is the scene the script's name ends with.
  local mode="${stem#contest_}"
  awk -F'\t' -v mode="$mode" -v wall="$(( (t1 - t0) / 1000 ))" '
    NR > 1 { all++; if ($7 == mode) { n++; w += $3; if (n > 2) { m++; v += $3 } } }
    END { printf "%s %d %.3f %.3f %d %d %.3f\n", mode, n, w, wall / 1000.0, all, m, v }' "$log"
}

for run in $(seq 1 "$runs"); do
  for script in "${scripts[@]}"; do
    for which in "${binaries[@]}"; do
      echo "$which $run $(play "$which" "$script" "$run")" >>"$work/results"
    done
  done
done

python3 - "$work/results" "${binaries[@]}" <<'EOF'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1])]
binaries = sys.argv[2:]
step = 1 / 60
by = {}
for which, run, mode, n, work_ms, wall_ms, frames, m, steady_ms in rows:
    by.setdefault(mode, {}).setdefault(which, []).append(
        (int(run), int(n) * step / (float(work_ms) / 1000), int(frames) * step / (float(wall_ms) / 1000),
         int(n), float(work_ms) * 1000 / int(n), int(m) * step / max(float(steady_ms) / 1000, 1e-9)))
def spread(v):
    return f"median {statistics.median(v):8.0f}x  range {min(v):.0f}-{max(v):.0f}x"
print("game seconds per wall second (median over runs, range)")
for mode, d in sorted(by.items()):
    for which in binaries:
        r = d[which]
        print(f"{mode:20s} {which:3s}  mode frames {r[0][3]:5d}: {spread([x[1] for x in r])}"
              f"  ({statistics.median([x[4] for x in r]):.1f} us a frame)")
        print(f"{'':20s} {'':3s}  after the first 2: {spread([x[5] for x in r])}")
        print(f"{'':20s} {'':3s}  whole process:     {spread([x[2] for x in r])}")
    if len(binaries) == 2:
        old = {x[0]: x for x in d["old"]}
        pairs = [x[1] / old[x[0]][1] for x in d["new"]]
        whole = [x[2] / old[x[0]][2] for x in d["new"]]
        steady = [x[5] / old[x[0]][5] for x in d["new"]]
        print(f"{'':20s} new/old: mode frames {statistics.median(pairs):.2f}x"
              f" (range {min(pairs):.2f}-{max(pairs):.2f}), whole process {statistics.median(whole):.2f}x"
              f" (range {min(whole):.2f}-{max(whole):.2f}), after the first 2 {statistics.median(steady):.2f}x"
              f" (range {min(steady):.2f}-{max(steady):.2f})")
EOF
