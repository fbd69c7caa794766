#!/usr/bin/env bash
# Two builds play the same scripts alike: every end-to-end script in
# tests/e2e, with the seeds and data folders the tests use, is played by an
# earlier build of the game and by this one, with a dump of the scene tree
# after each step of the script and a screenshot after each wait for a state
# and at the end; then the dumps, the screenshots and every file the runs left
# in their data folders (saves, backups, preferences, the lookbook, analytics
# events, the log) must be the same byte for byte, wall-clock times aside.
# This build plays each script twice, and whatever differs between its own two
# runs is named and left out.
#
# Use it on a change meant to make the game faster, not different: keep a
# copy of the game before the change, build the change, then
#
#   tools/check_replay.sh --against OLD_RUNWAY [SCRIPT...]
#
# SCRIPT defaults to every script in tests/e2e (a script of the same name in
# tests/e2e/again is played afterwards on the same data folder, as the tests
# do). Exits 0 when all are the same, 1 naming the first files that differ.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bin="$root/build/default/src/runway"
old=""
scripts=()
usage() {
  echo "usage: tools/check_replay.sh --against OLD_RUNWAY [SCRIPT...]"
  sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'
}
while [ $# -gt 0 ]; do
  case "$1" in
    --against) [ $# -ge 2 ] || { usage >&2; exit 2; }; old="$(realpath "$2")"; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "check_replay: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) scripts+=("$(realpath "$1")"); shift ;;
  esac
done
[ -n "$old" ] || { usage >&2; exit 2; }
[ -x "$old" ] || { echo "--against: $old is not a program" >&2; exit 2; }
[ -x "$bin" ] || { echo "build first: cmake --build --preset default --target runway" >&2; exit 2; }
[ ${#scripts[@]} -gt 0 ] || scripts=("$root"/tests/e2e/*.rws "$root"/tests/e2e/ads/*.rws)
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The script with a dump after each step and a shot after each `until` and at the end.
instrument() {  # script, out dir
  awk -v out="$2" '
    { print }
    /^[ \t]*(wait|frames|tap|hold|press|key|type|call|until|adnet)[ \t]/ {
      n++; printf "dump %s/dump-%03d.json\n", out, n
      if ($1 == "until") printf "shot %s/shot-%03d.png\n", out, n
    }
    END { printf "shot %s/shot-end.png\n", out }' "$1"
}

play() {  # which, script, seed, data, out, fresh (1/0)
  local prog="$bin"
  [ "$1" = old ] && prog="$old"
  mkdir -p "$5"
  instrument "$2" "$5" >"$5.rws"
  local flags=(--headless --seed "$3" --data-dir "$4" --script "$5.rws")
  [ "$6" = 1 ] && flags+=(--fresh-data)
  local base=""
  case "$2" in */e2e/ads/*) base="$root/tests/e2e/ads/test_ads_config.json" ;; esac
  # The menu's list of our other games is asked of a closed port on this machine.
  python3 - "$base" >"$5.json" <<'PY'
import json, sys
c = json.load(open(sys.argv[1])) if sys.argv[1] else {}
c["promo.listAddress"] = "http://127.0.0.1:9/list.json"
c["promo.iconBaseAddress"] = "http://127.0.0.1:9/"
print(json.dumps(c))
PY
  flags+=(--config "$5.json")
  # Relative paths in a script land in the run's own folder.
  (cd "$5" && "$prog" "${flags[@]}" >"$5.out" 2>&1) || echo "exit $?" >>"$5.status"
}

for script in "${scripts[@]}"; do
  stem="$(basename "$script" .rws)"
  again="$root/tests/e2e/again/$stem.rws"
  for which in old new twice; do
    # Both builds play in the same folders: the log names them.
    run="$work/run/$stem"
    play "$which" "$script" 1 "$run/data" "$run/first" 1
    [ -f "$again" ] && play "$which" "$again" 2 "$run/data" "$run/again" 0
    mkdir -p "$work/$which"
    mv "$run" "$work/$which/$stem"
  done
done

# What is wall-clock time by design (a look's date, an analytics event's
# time) is set aside, and so is the order of the lines the download threads
# log (they run in real time): those lines are compared as a sorted set.
# Shared looks are named by the wall-clock second they were made in (and get
# a number when two fall in the same second): they become look-1.png, ... in
# the order of their names.
normalise() {  # tree
  find "$1" -type d -name looks | while read -r looks; do
    n=0
    for f in $(ls "$looks" | sort); do n=$((n + 1)); mv "$looks/$f" "$looks/.look-$n.png"; done
    for f in "$looks"/.look-*; do [ -e "$f" ] && mv "$f" "$looks/${f##*/.}"; done
  done
  find "$1" -type f \( -name '*.json' -o -name '*.jsonl' -o -name '*.log' -o -name '*.bak' \) -print0 |
    xargs -0 -r sed -i -E -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]+)?Z/<time>/g' \
      -e 's/look-[0-9]{8}-[0-9]{6}-([A-Za-z]+-[0-9]+)(-[0-9]+)?\.png/look-<time>-\1.png/g'
  find "$1" -type f -name 'runway.log' | while read -r log; do
    grep '^Promotion ' "$log" | sed -E 's/after [0-9]+ ms/after <n> ms/' | sort >"$log.downloads" || true
    grep -v '^Promotion ' "$log" >"$log.tmp" || true
    mv "$log.tmp" "$log"
  done
}
normalise "$work/old"
normalise "$work/new"
normalise "$work/twice"
# This build plays everything twice: what differs between its own two runs
# depends on the wall clock in a way the rules above do not catch (a
# screenshot showing a look's file name), and is left out, and named.
python3 - "$work" <<'PY'
import filecmp, os, sys
work = sys.argv[1]
def files(top):
    out = set()
    for d, _, names in os.walk(top):
        for n in names:
            if not n.endswith((".rws", ".out")):
                out.add(os.path.relpath(os.path.join(d, n), top))
    return out
old, new, twice = (files(os.path.join(work, w)) for w in ("old", "new", "twice"))
same = lambda a, b, f: filecmp.cmp(os.path.join(work, a, f), os.path.join(work, b, f), shallow=False)
unsteady = sorted(f for f in new & twice if not same("new", "twice", f)) + sorted(new ^ twice)
for f in unsteady:
    print(f"set aside (differs between two runs of this build): {f}")
differ = sorted(f for f in (old & new) - set(unsteady) if not same("old", "new", f))
differ += sorted((old ^ new) - set(unsteady))
if differ:
    print("the builds differ:", file=sys.stderr)
    for f in differ[:20]:
        print(f"  {f}", file=sys.stderr)
    sys.exit(1)
print(f"same: {len(new) - len(unsteady)} files from {len(os.listdir(os.path.join(work, 'new')))} scripts")
PY
