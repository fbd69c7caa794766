#!/usr/bin/env bash
# How often a rewarded video is there when a player wants one, over many
# seeds of the shipped simulated networks (no mediation key, so the direct
# network serves alone, as in a fresh checkout). Each seed is one headless
# run: through the consent dialog to the main menu, then WAIT seconds (about
# when a player reaches a contest mode) and a check that a video is ready;
# then one video is watched and, AFTER seconds later, checked for again.
#
#   tools/bench_ads_ready.sh [seeds] [wait] [after] [runway-binary]
#
# seeds defaults to 30, wait to 15, after to 20. Prints the two counts.
# Build first: cmake --build --preset default --target runway.
set -euo pipefail
cd "$(dirname "$0")/.."
# The comment above, as the usage text.
usage() { echo "usage: tools/bench_ads_ready.sh [seeds] [wait] [after] [runway-binary]"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }
case "${1:-}" in -h | --help) usage; exit 0 ;; esac
[ $# -le 4 ] || { usage >&2; echo "at most four arguments" >&2; exit 2; }
seeds="${1:-30}"
wait_s="${2:-15}"
after_s="${3:-20}"
bin="${4:-$PWD/build/default/src/runway}"
for n in "$seeds" "$wait_s" "$after_s"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { usage >&2; echo "not a whole number: $n" >&2; exit 2; }
done
[ -x "$bin" ] || { echo "not an executable: $bin (build the game first)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/ready.rws" <<RWS
until Canvas/Dialog active 1
tap Canvas/Dialog/Card/Yes
until scene MyMainMenu 6
wait $wait_s
expect field MyAdsManager.isDirectRewardedAvailable true
RWS
cp "$work/ready.rws" "$work/again.rws"
cat >>"$work/again.rws" <<RWS
call MyAdsManager.ShowRewardedVideos
wait $after_s
expect field MyAdsManager.rewardsPaid 1
expect field MyAdsManager.isDirectRewardedAvailable true
RWS

ready=0
again=0
for seed in $(seq 1 "$seeds"); do
  for kind in ready again; do
    if "$bin" --headless --seed "$seed" --data-dir "$work/data-$seed-$kind" \
      --script "$work/$kind.rws" >"$work/out" 2>&1; then
      [ "$kind" = ready ] && ready=$((ready + 1)) || again=$((again + 1))
    fi
  done
done
echo "rewarded video ready ${wait_s} s into the menu: $ready of $seeds seeds"
echo "ready again ${after_s} s after one watched video: $again of $seeds seeds"
