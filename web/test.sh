#!/usr/bin/env bash
# The browser build's tests: the unit tests that need no display under node,
# then the game in Debian's headless chromium by touch (web/tests/e2e.mjs).
# Installs and builds what is missing first (web/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
web/build.sh runway web_tests
# shellcheck source=../scripts/web-env.sh
. scripts/web-env.sh
ctest --preset web
node web/tests/e2e.mjs build/web/site build/web/shots
