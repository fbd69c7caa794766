#!/usr/bin/env bash
# Runs a command in a network namespace of its own where only the loopback
# interface is up: whatever the command tries beyond this machine fails at
# once, so a test that needs the outside world fails instead of passing
# quietly on a machine that happens to be online.
#
#   tools/loopback_only.sh [--dns-sink BIN] COMMAND [ARG...]
#
# With --dns-sink (build/<preset>/tests/runway_dns_sink) names are looked up
# at that sink instead, which refuses them all and notes each one: a run that
# looked any name up fails, listing them, even when the command passed.
# Making the namespace takes root (unshare --net --mount); where it is not
# permitted (no root, a container that forbids it) the command runs as it
# is, after a line saying so. The exit code is the command's, else 1 for
# names looked up.
set -euo pipefail

# The comment above, as the usage text.
usage() { echo "usage: tools/loopback_only.sh [--dns-sink BIN] COMMAND [ARG...]"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }

sink=""
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --dns-sink)
      [ $# -ge 2 ] || { echo "loopback_only: --dns-sink needs the sink's path" >&2; exit 2; }
      sink="$2"; shift 2 ;;
    --) shift; break ;;
    -*) echo "loopback_only: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "loopback_only: no command given" >&2
  usage >&2
  exit 2
fi
if [ -n "$sink" ] && [ ! -x "$sink" ]; then
  echo "loopback_only: the DNS sink $sink is not built" >&2
  exit 2
fi

if ! command -v unshare >/dev/null 2>&1 || ! command -v ip >/dev/null 2>&1; then
  echo "loopback_only: unshare or ip is missing (util-linux, iproute2); running without a network namespace: $*" >&2
  exec "$@"
fi
if ! unshare --net --mount true 2>/dev/null; then
  echo "loopback_only: no network namespace can be made here (unshare --net needs root); running with this machine's network: $*" >&2
  exec "$@"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Inside: loopback up and alone; names go to the sink, if there is one.
set +e
unshare --net --mount -- bash -c '
  set -e
  work="$1" sink="$2"
  shift 2
  ip link set lo up
  others=$(ip -o link show | grep -cv ": lo:" || true)
  if [ "$others" -ne 0 ]; then echo "loopback_only: the namespace has interfaces besides loopback" >&2; exit 2; fi
  if [ -n "$sink" ]; then
    printf "nameserver 127.0.0.1\noptions attempts:1 timeout:1\n" >"$work/resolv.conf"
    mount --bind "$work/resolv.conf" /etc/resolv.conf
    : >"$work/lookups"
    "$sink" "$work/lookups" >"$work/sink.out" 2>&1 &
    sinkpid=$!
    for _ in $(seq 100); do grep -q ready "$work/sink.out" 2>/dev/null && break; sleep 0.05; done
    grep -q ready "$work/sink.out" || { cat "$work/sink.out" >&2; exit 2; }
  fi
  echo "loopback_only: running with loopback only: $*" >&2
  set +e
  "$@"
  rc=$?
  [ -n "$sink" ] && kill "$sinkpid"
  exit $rc
' loopback_only "$work" "$sink" "$@"
rc=$?
set -e
# "localhost" reaches the name server only where the hosts file lacks a line
# for it (often the IPv6 one); it names this machine all the same.
if [ -s "$work/lookups" ] && grep -qvE '^(.*\.)?localhost\.?$' "$work/lookups"; then
  echo "loopback_only: names were looked up beyond this machine (every test must stay on loopback):" >&2
  grep -vE '^(.*\.)?localhost\.?$' "$work/lookups" | sort | uniq -c | sed 's/^/  /' >&2
  [ $rc -eq 0 ] && rc=1
fi
exit $rc
