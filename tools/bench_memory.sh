#!/usr/bin/env bash
# Memory over many contests in one process: the resident set (RSS) back at the
# main menu after contests 1, 10, 100 and 1,000 (those within CONTESTS), its
# growth after contest 10 (the goal: at most 2 %), and the process's peak.
#
# One headless process plays CONTESTS contests in a row from the main menu,
# the four modes in turn (dress four categories, submit, the judging, the
# award, home). A headless run draws only for `shot`, so each contest takes
# shots of the dressing screen and of the award, and one of the main menu
# when it is back: every picture a player would see is made and held. After
# each counted contest the menu stands still for 5 s of game time; the
# process is stopped there (SIGSTOP) while its RSS is read from /proc, then
# let go. RUNS processes are played, and the medians printed with their
# ranges.
#
#   tools/bench_memory.sh [CONTESTS] [RUNS] [CONFIG]
#
# CONTESTS defaults to 1000, RUNS to 3; MARKS="1 10 100 1000" are the contests
# counted (the last one always is); CONFIG is a --config file (e.g. one
# setting media.textureBudgetMB), by default one that turns the interstitials
# off so that no ad covers the award's home button. RUNWAY=BINARY measures
# another build of the game. KEEP=1 keeps the script,
# the logs and the shots. Build first: cmake --build --preset default --target runway.
set -euo pipefail
cd "$(dirname "$0")/.."
# The comment above, as the usage text.
usage() { echo "usage: tools/bench_memory.sh [CONTESTS] [RUNS] [CONFIG]"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }
refuse() { echo "$(basename "$0"): $1" >&2; usage >&2; exit 2; }
case "${1:-}" in -h | --help) usage; exit 0 ;; esac
[ $# -le 3 ] || refuse "three arguments at most: contests, runs and a config file"
contests="${1:-1000}"
runs="${2:-3}"
config="${3:-}"
[[ "$contests" =~ ^[1-9][0-9]*$ ]] || refuse "CONTESTS must be a whole number above 0, not '$contests'"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || refuse "RUNS must be a whole number above 0, not '$runs'"
# Named from the folder the script was started in.
[ -z "$config" ] || config="$(cd "$OLDPWD" && [ -f "$config" ] && realpath "$config")" || refuse "no config file '$3'"
for n in ${MARKS:-}; do [[ "$n" =~ ^[1-9][0-9]*$ ]] || refuse "MARKS holds whole numbers above 0, not '$n'"; done
bin="${RUNWAY:-$PWD/build/default/src/runway}"
[ -x "$bin" ] || { echo "build first: cmake --build --preset default --target runway" >&2; exit 2; }
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"' EXIT
if [ -z "$config" ]; then
  config="$work/config.json"
  # The promotion strip asks a loopback port nothing listens on.
  printf '%s\n' '{"ads": {"direct": {"interstitial": {"fill": 0}, "appOpen": {"fill": 0}},' \
    '"mediation": {"interstitial": {"fill": 0}, "appOpen": {"fill": 0}}},' \
    '"promo": {"listAddress": "http://127.0.0.1:1/list.json", "iconBaseAddress": "http://127.0.0.1:1/"}}' \
    >"$config"
fi
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

python3 - "$bin" "$work" "$contests" "$runs" "$config" <<'PY'
import os, signal, statistics, subprocess, sys, time

binary, work, contests, runs, config = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
modes = ["BridalFashiomMode", "DressUpDashMode", "FashionDivaMode", "FashionSagaMode"]
counted = sorted({int(n) for n in os.environ.get("MARKS", "1 10 100 1000").split() if 0 < int(n) <= contests})
if contests not in counted:
    counted.append(contests)

lines = ["until Canvas/Dialog active 1", "tap Canvas/Dialog/Card/Yes", "until scene MyMainMenu 6",
         f"shot {work}/shots/menu.png", "wait 5", f"shot {work}/marks/0.png", "wait 5"]
for n in range(1, contests + 1):
    mode = modes[(n - 1) % len(modes)]
    lines += [f"call MyMainMenu.Play {mode}", f"until scene {mode} 6", "wait 0.6",
              "tap Canvas/Wardrobe/Strips/Dress/Content/Item02",
              "tap Canvas/Wardrobe/Categories/Content/Hair",
              "tap Canvas/Wardrobe/Strips/Hair/Content/Item01",
              "press Canvas/Wardrobe/Categories/Content/NeckLace",
              "tap Canvas/Wardrobe/Strips/NeckLace/Content/Item00",
              "press Canvas/Wardrobe/Categories/Content/Bangels",
              "tap Canvas/Wardrobe/Strips/Bangels/Content/Item02",
              "wait 2.1", f"shot {work}/shots/dressed.png",
              "tap Canvas/Ready/Submit", "until Canvas/LevelComplete active 26", "wait 2.5",
              f"shot {work}/shots/award.png",
              "tap Canvas/LevelComplete/Home", "until scene MyMainMenu 12", f"shot {work}/shots/menu.png"]
    if n in counted:
        # The mark is written as the menu stands still; RSS is read during the wait after it.
        lines += ["wait 5", f"shot {work}/marks/{n}.png", "wait 5"]
script = os.path.join(work, "memory.rws")
with open(script, "w") as f:
    f.write("\n".join(lines) + "\n")

def status(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM", "RssAnon", "RssFile"):
                out[key] = int(value.split()[0]) / 1024.0
    return out

results = []  # per run: {contest: rss MB}, peak MB, seconds
for run in range(runs):
    marks = os.path.join(work, "marks")
    subprocess.run(["rm", "-rf", marks, os.path.join(work, "data")], check=True)
    os.makedirs(marks)
    started = time.monotonic()
    p = subprocess.Popen([binary, "--headless", "--seed", "1", "--data-dir", os.path.join(work, "data"),
                          "--fresh-data", "--config", config, "--script", script],
                         stdout=open(os.path.join(work, f"run{run}.out"), "w"), stderr=subprocess.STDOUT)
    rss, detail, peak, pending = {}, {}, 0.0, [0] + counted
    while p.poll() is None:
        if pending and os.path.exists(os.path.join(marks, f"{pending[0]}.png")):
            time.sleep(0.01)  # the shot is written; the menu stands still for 5 s of frames
            os.kill(p.pid, signal.SIGSTOP)
            try:
                s = status(p.pid)
            finally:
                os.kill(p.pid, signal.SIGCONT)
            detail[pending[0]] = (s["RssAnon"], s["RssFile"])
            rss[pending.pop(0)] = s["VmRSS"]
            peak = max(peak, s["VmHWM"])
            continue
        time.sleep(0.002)
    seconds = time.monotonic() - started
    if p.returncode != 0 or pending:
        sys.exit(f"run {run + 1}: runway exited {p.returncode} with marks {pending} not reached; "
                 f"see {work}/run{run}.out (KEEP=1 keeps it)")
    results.append((rss, peak, seconds))
    print(f"run {run + 1}: " + ", ".join(f"contest {n}: {rss[n]:.1f} MB ({detail[n][0]:.1f} anonymous)"
                                          for n in [0] + counted) +
          f"; peak {peak:.1f} MB; {seconds:.0f} s", flush=True)

def line(name, values, unit="MB"):
    return f"{name}: median {statistics.median(values):.1f} {unit} (range {min(values):.1f} to {max(values):.1f})"

print(line("RSS at the menu before any contest", [r[0][0] for r in results]))
for n in counted:
    print(line(f"RSS at the menu after contest {n}", [r[0][n] for r in results]))
print(line("peak RSS", [r[1] for r in results]))
if 10 in counted and contests > 10:
    growth = [100.0 * (r[0][contests] - r[0][10]) / r[0][10] for r in results]
    print(line(f"growth from contest 10 to {contests}", growth, "%") + "; goal at most 2 %")
PY
