# Sourced by the browser build's scripts: sets up Debian's emscripten.
#  - Debian ships emscripten's system-library cache frozen and read-only; a
#    writable copy beside the library cache lets it build what it lacks.
#  - node does not look in Debian's node module folder by itself, and
#    emscripten's tools need acorn from there.
#  - The node emscripten's CMake file picks for run checks is started with
#    flags newer nodes reject; the builds pass this one instead.
#  - Newer nodes have a fetch of their own, which generated code would take
#    for a browser's.
if ! command -v emcc >/dev/null 2>&1; then
  echo "emcc is missing; run scripts/install-deps.sh --web" >&2
  return 1 2>/dev/null || exit 1
fi
runway_web_root="${RUNWAY_WEB_CACHE:-$HOME/.cache/runway-web}"
runway_em_version="$(emcc --version 2>/dev/null | sed -n 1p | awk '{print $NF == "()" ? $(NF-1) : $NF}')"
export EM_CACHE="$runway_web_root/emcache-$runway_em_version"
if [ ! -f "$EM_CACHE/.copied" ]; then
  mkdir -p "$runway_web_root"
  rm -rf "$EM_CACHE"
  cp -a /usr/share/emscripten/cache "$EM_CACHE"
  rm -f "$EM_CACHE/cache.lock"
  touch "$EM_CACHE/.copied"
fi
export EM_FROZEN_CACHE=""
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if node --help 2>/dev/null | grep -q -- --no-experimental-fetch; then
  RUNWAY_WEB_NODE_FLAGS="--no-experimental-fetch"
else
  RUNWAY_WEB_NODE_FLAGS=""
fi
RUNWAY_WEB_NODE_EMULATOR="$(command -v node)${RUNWAY_WEB_NODE_FLAGS:+;$RUNWAY_WEB_NODE_FLAGS}"
export RUNWAY_WEB_NODE_FLAGS RUNWAY_WEB_NODE_EMULATOR
