#!/bin/sh
# tools/loopback_only.sh fails a run that looked a name up, even one that
# passed, naming the name; a run that kept to loopback passes.
#   tests/tools/loopback_only_test.sh SOURCE_DIR DNS_SINK
src="$1" sink="$2"
if ! unshare --net --mount true 2>/dev/null; then
  echo "no network namespace can be made here (unshare --net needs root): skipped"
  exit 77
fi
if out=$("$src/tools/loopback_only.sh" --dns-sink "$sink" sh -c 'getent hosts looked-up.invalid; true' 2>&1); then
  echo "a run that looked a name up passed: $out"
  exit 1
fi
case "$out" in
  *looked-up.invalid*) ;;
  *) echo "the name looked up is not named: $out"; exit 1 ;;
esac
"$src/tools/loopback_only.sh" --dns-sink "$sink" getent hosts localhost || { echo "a run on loopback failed"; exit 1; }
