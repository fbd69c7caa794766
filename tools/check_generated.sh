#!/usr/bin/env bash
# Runs the content generators on a copy of tools/ and content/ in a temporary
# folder and fails, listing the files, when what they write differs from the
# committed content: a hand edit of a generated file would otherwise pass and
# vanish at the next regeneration. Hand-edited content (content/wardrobe/, the
# other scenes) is copied as it is, so only generated files can differ.
# The sounds (tools/make_sounds.sh, which needs sox) are not checked.
set -euo pipefail
# The comment above, as the usage text.
usage() { echo "usage: tools/check_generated.sh"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }
refuse() { echo "$(basename "$0"): $1" >&2; usage >&2; exit 2; }
case "${1:-}" in -h | --help) usage; exit 0 ;; esac
[ $# -eq 0 ] || refuse "it takes no arguments"

root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/tools" "$root/content" "$work/"
find "$work/tools" -name __pycache__ -prune -exec rm -rf {} +

# The art first (the scenes frame their icons on it), then the scenes.
pids=()
for g in make_avatars make_backgrounds make_screen_art make_wardrobe; do
  python3 "$work/tools/$g.py" > "$work/$g.log" 2>&1 & pids+=($!)
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
if [ "$failed" -eq 0 ]; then
  python3 "$work/tools/make_contest_scenes.py" > "$work/make_contest_scenes.log" 2>&1 & a=$!
  python3 "$work/tools/make_lookbook_scene.py" > "$work/make_lookbook_scene.log" 2>&1 & b=$!
  wait "$a" || failed=1
  wait "$b" || failed=1
fi
if [ "$failed" -ne 0 ]; then
  for log in "$work"/*.log; do
    if [ -s "$log" ]; then echo "--- $(basename "$log")"; cat "$log"; fi
  done
  echo "check_generated: a generator failed (above)." >&2
  exit 1
fi

if ! diff -rq "$root/content" "$work/content" > "$work/diff.txt"; then
  sed "s|$work/||; s|$root/||" "$work/diff.txt"
  echo "check_generated: the files above differ from what the generators write." >&2
  echo "Edit the generator (or content/wardrobe/) and rerun it, rather than the generated file." >&2
  exit 1
fi
echo "check_generated: the generated content matches its generators."
