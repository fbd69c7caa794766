#!/usr/bin/env bash
# Entering each contest scene from the selection scene in a real window: the
# frames a player sees after the loading bar ends, with the raster cache
# empty and full.
#
# For each mode, two runs of the game in a window (`runway --window --script`,
# with --frame-log), each entering the mode twice from the selection scene
# (mode button, versus panel, start button, loading bar, three seconds of the
# contest, back to the selection scene):
#   - run 1 on a fresh data folder: the first entry with an empty raster cache
#     (nothing on disk, nothing in memory), the second with the pictures in memory;
#   - run 2, a new process on the same data folder: the first entry with a full
#     cache on disk (when the build keeps one) but nothing in memory yet.
# For each entry it reports the scene's first frame (how long it was shown,
# the game's step in it, which builds the scene and runs its start steps, and
# the drawing), the late frames in the two seconds after it (drawn frames shown
# for longer than 1/60 s, a refresh of a 60 Hz screen: the goal is none), the
# late frames while the bar filled (and what the main thread spent building
# the scene ahead and asking for its pictures), and each run's peak memory.
# tools/bench_loading_bar.sh measures the bar on two cores.
# Interstitials are switched off (a config file) so that no ad covers the
# start button; the banner stays.
#
#   tools/bench_scene_entry.sh [MODE...]
#
# MODE defaults to the four contest modes. Build first:
# cmake --build --preset default --target runway. Runs under the current
# display, else a 1080 x 1920 Xvfb screen. The audio device is SDL's dummy
# driver unless SDL_AUDIODRIVER says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
# The comment above, as the usage text.
usage() { echo "usage: tools/bench_scene_entry.sh [MODE...]"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }
refuse() { echo "$(basename "$0"): $1" >&2; usage >&2; exit 2; }
case "${1:-}" in -h | --help) usage; exit 0 ;; esac
all=(BridalFashiomMode DressUpDashMode FashionDivaMode FashionSagaMode)
modes=("$@")
for m in "${modes[@]}"; do
  [[ " ${all[*]} " == *" $m "* ]] || refuse "no contest mode '$m' (the modes: ${all[*]})"
done
[ ${#modes[@]} -gt 0 ] || modes=("${all[@]}")
bin="$PWD/build/default/src/runway"
[ -x "$bin" ] || { echo "build first: cmake --build --preset default --target runway" >&2; exit 2; }
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
printf '{"ads": {"direct": {"interstitial": {"fill": 0}, "appOpen": {"fill": 0}}}}\n' >"$work/no-interstitials.json"
export work bin

# The script of one run: the profile panel on a fresh start, then two entries.
script() {  # mode, fresh (1 or 0)
  echo "until scene Selection 10"
  echo "frames 1"
  if [ "$2" = 1 ]; then
    echo "until Canvas/AvatarPanel active 5"
    echo "tap Canvas/AvatarPanel/Panel/SaveButton"
  fi
  for _ in 1 2; do
    echo "until Canvas/ModePanel active 5"
    echo "tap Canvas/ModePanel/$1"
    echo "until Canvas/VsPanel/StartButton active 10"
    echo "tap Canvas/VsPanel/StartButton"
    echo "until scene $1 10"
    echo "wait 3"
    echo "call $1.Play Selection"
    echo "until scene Selection 10"
    echo "frames 1"
  done
}

measure() {
  set -euo pipefail
  for mode in "$@"; do
    data="$work/data-$mode"
    for run in 1 2; do
      fresh=$([ "$run" = 1 ] && echo 1 || echo 0)
      script "$mode" "$fresh" >"$work/$mode-$run.rws"
      flags=(--window --data-dir "$data" --scene Selection --seed 7 --config "$work/no-interstitials.json"
             --frame-log "$work/$mode-$run.tsv" --script "$work/$mode-$run.rws")
      [ "$fresh" = 1 ] && flags+=(--fresh-data)
      if ! /usr/bin/time -f '%M' -o "$work/$mode-$run.rss" "$bin" "${flags[@]}" >/dev/null 2>&1; then
        echo "the run of $mode ($run) failed: see $data/runway.log" >&2
        tail -5 "$data/runway.log" >&2
        exit 1
      fi
      cp "$data/runway.log" "$work/$mode-$run.log"
    done
  done
  renderer=$(grep -m1 -o 'Window .*' "$work/${1}-1.log" || true)
  echo "== Entering contest scenes from the selection scene ($renderer; SDL_AUDIODRIVER=$SDL_AUDIODRIVER)"
  python3 - "$work" "$@" <<'EOF'
import sys
work, modes = sys.argv[1], sys.argv[2:]
# A drawn frame is late when the next one starts more than 1/60 s after it:
# it stays on a 60 Hz screen past its refresh.
late_ms = 1000 / 60
cases = {(1, 0): "empty raster cache", (1, 1): "pictures in memory", (2, 0): "cache on disk, not in memory"}
for mode in modes:
    for run in (1, 2):
        rows = [l.rstrip("\n").split("\t") for l in open(f"{work}/{mode}-{run}.tsv")][1:]
        f = [dict(start=float(r[1]), work=float(r[2]), update=float(r[3]), draw=float(r[4]), drawn=r[5] == "1",
                  scene=r[6]) for r in rows]
        for a, b in zip(f, f[1:]):
            a["shown"] = b["start"] - a["start"]
        f = f[:-1]
        rss = open(f"{work}/{mode}-{run}.rss").read().split()[-1]
        entries = [i for i in range(1, len(f)) if f[i]["scene"] == mode and f[i - 1]["scene"] != mode]
        # What the bar's start cost the main thread: the scene built ahead and its pictures asked for.
        log = open(f"{work}/{mode}-{run}.log").read().split("Runway Duel starting")[-1].splitlines()
        ahead = [l.split("(")[1].split(" ms")[0] for l in log if f"Pictures of '{mode}'" in l and "ahead (" in l]
        for n, i in enumerate(entries):
            if (run, n) not in cases:
                continue
            e = f[i]
            after = [x for x in f[i + 1:] if x["start"] < e["start"] + 2000 and x["scene"] == mode and x["drawn"]]
            late = [x["shown"] for x in after if x["shown"] > late_ms]
            # The bar: the selection scene's last four seconds.
            bar = [x["shown"] for x in f[max(0, i - 400):i] if x["start"] > e["start"] - 4000 and x["drawn"]]
            bar_late = [v for v in bar if v > late_ms]
            print(f"   {mode:18} {cases[(run, n)]:29} first frame {e['shown']:6.1f} ms (step {e['update']:5.1f},"
                  f" draw {e['draw']:5.1f}); then {len(late)} of {len(after)} drawn frames late"
                  + (f" (worst {max(late):.1f} ms)" if late else "")
                  + f"; bar: {len(bar_late)} of {len(bar)} late" + (f" (worst {max(bar_late):.1f} ms)" if bar_late else "")
                  + (f", {float(ahead[n]):.1f} ms building ahead" if n < len(ahead) else "")
                  + f"; peak RSS {int(rss) / 1024:.0f} MB")
EOF
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  measure "${modes[@]}"
else
  xvfb-run -a -s '-screen 0 1080x1920x24' bash -c "$(declare -f script measure); measure ${modes[*]}"
fi
