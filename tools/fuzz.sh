#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, ASan, UBSan) and runs them.
#
#   tools/fuzz.sh                 every target for 5 minutes, findings under build/fuzz/findings/
#   tools/fuzz.sh 600 scene_load  one target for 10 minutes
#   tools/fuzz.sh --ci            every target for a short fixed number of runs over its corpus
#                                 (what .ci/run does), failing on any finding
#
# Targets: save_load scene_load script config promo_list lookbook_load. New inputs a long run finds go
# to build/fuzz/corpus/TARGET; copy the small, interesting ones to fuzz/corpus/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
# The comment above, as the usage text.
usage() { echo "usage: tools/fuzz.sh [--ci | SECONDS] [TARGET...]"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }
refuse() { echo "$(basename "$0"): $1" >&2; usage >&2; exit 2; }
all=(save_load scene_load script config promo_list lookbook_load)

ci=false
seconds=300
case "${1:-}" in
  -h | --help) usage; exit 0 ;;
  --ci) ci=true; shift ;;
  -*) refuse "unknown option '$1'" ;;
  *) if [[ "${1:-}" =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi ;;
esac
targets=("$@")
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || refuse "no fuzz target '$t' (the targets: ${all[*]})"
done
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
[ "$seconds" -gt 0 ] || refuse "SECONDS must be more than 0"
./scripts/install-deps.sh --fuzz

jobs="$(nproc 2>/dev/null || echo 2)"
[ "$jobs" -gt 6 ] && jobs=6
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target $(printf '%s_fuzz ' "${targets[@]}")

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Leaks are not what these targets look for: process-wide records live until exit on purpose.
export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

status=0
for t in "${targets[@]}"; do
  bin="build/fuzz/fuzz/${t}_fuzz"
  seeds="fuzz/corpus/$t"
  findings="build/fuzz/findings/$t"
  mkdir -p "$findings"
  # Scene files and saves are larger than libFuzzer's default 4 KB inputs.
  common=(-max_len=131072 -rss_limit_mb=4096 -timeout=30 -close_fd_mask=3 "-artifact_prefix=$findings/")
  if $ci; then
    work="$(mktemp -d)"
    echo "== $t: 300 runs over $(ls "$seeds" | wc -l) seeds"
    if ! "$bin" "${common[@]}" -seed=1 -runs=300 "$work" "$seeds" >"$findings/ci.log" 2>&1; then
      tail -40 "$findings/ci.log"
      echo "fuzz: $t found a fault; the input is under $findings/"
      status=1
    fi
    rm -rf "$work"
  else
    corpus="build/fuzz/corpus/$t"
    mkdir -p "$corpus"
    echo "== $t for $seconds s (log: $findings/run.log)"
    # fork mode keeps going after a finding, so one run collects them all.
    nice "$bin" "${common[@]}" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
      -max_total_time="$seconds" "$corpus" "$seeds" >"$findings/run.log" 2>&1 || status=1
    grep -E "^#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|INFO: fuzzed for" "$findings/run.log" | tail -2 || true
    ls "$findings" | grep -E "^(crash|timeout|oom|leak)-" && status=1 || echo "   no findings"
  fi
done
exit $status
