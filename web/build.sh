#!/usr/bin/env bash
# Builds the browser version into build/web/site/ (what a static host serves):
# installs what is missing, builds the libraries once (scripts/build-web-libs.sh)
# and then the game with the web preset.
#   web/build.sh [TARGET...]   default: the page; web_tests builds the node unit tests
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
prefix="$(scripts/build-web-libs.sh | tail -1)"
# shellcheck source=../scripts/web-env.sh
. scripts/web-env.sh
export RUNWAY_WEB_PREFIX="$prefix"
jobs="$(nproc 2>/dev/null || echo 2)"
[ "$jobs" -gt 6 ] && jobs=6
cmake --preset web ${RUNWAY_CMAKE_ARGS:-} >/dev/null
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(runway)
cmake --build --preset web -j "$jobs" --target "${targets[@]}"
