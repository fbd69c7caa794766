#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need.
# Idempotent and quick when everything is there; without root it prints the
# one apt-get line to run and stops.
#   scripts/install-deps.sh          what ./play and ./test need
#   scripts/install-deps.sh --fuzz   that, plus clang and its libFuzzer runtime (tools/fuzz.sh, CI)
#   scripts/install-deps.sh --web    that, plus the browser build: emscripten, chromium for its
#                                    tests, the deb-src entry the library build reads and the
#                                    node packages of web/ (from the npm registry)
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev
  libfmt-dev libfast-float-dev nettle-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-apps imagemagick iproute2 xdotool
  python3
  # Found at run time for the letters and emoji the game's own fonts lack.
  fonts-noto-cjk fonts-noto-color-emoji fonts-dejavu-core
)
# Only for fuzzing: kept out of the default list so ./play stays light.
fuzz_packages=(clang libclang-rt-14-dev)
# Only for the browser build and its tests.
web_packages=(emscripten binaryen chromium dpkg-dev make autoconf automake libtool python3)
with_web=0
for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    --web) packages+=("${web_packages[@]}"); with_web=1 ;;
    *) echo "install-deps.sh: unknown option '$arg' (known: --fuzz, --web)" >&2; exit 2 ;;
  esac
done
# npm comes with some node builds; Debian's own npm package would clash with those.
if [ "$with_web" = 1 ] && ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The browser build compiles the SDL libraries from Debian's source packages, so
# apt needs a deb-src line for bookworm main from the archive the deb lines use.
src_list=/etc/apt/sources.list.d/runway-web-src.sources
need_src=0
if [ "$with_web" = 1 ] && ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

web_node_packages() {
  [ "$with_web" = 1 ] || return 0
  local dir
  dir="$(cd "$(dirname "$0")/.." && pwd)/web"
  if [ ! -d "$dir/node_modules/puppeteer-core" ]; then
    echo "Installing the browser tests' node packages into web/node_modules"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

if [ ${#missing[@]} -eq 0 ] && [ "$need_src" = 0 ]; then
  web_node_packages
  exit 0
fi

archive_uri() {
  local uri
  uri="$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
  if [ -z "$uri" ]; then
    uri="$(awk '$1 == "deb" && $0 ~ /bookworm/ {for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) {print $i; exit}}' /etc/apt/sources.list 2>/dev/null || true)"
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

src_entry="Types: deb-src
URIs: $(archive_uri)
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"

line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    if [ "$need_src" = 1 ]; then
      printf '%s\n' "$src_entry" | sudo tee "$src_list" >/dev/null
    fi
    echo "Installing: ${missing[*]}"
    sudo sh -c "DEBIAN_FRONTEND=noninteractive $line"
    web_node_packages
    exit 0
  fi
  echo "Some packages are missing. Run this as root, then try again:"
  if [ "$need_src" = 1 ]; then
    echo "  first write this to $src_list:"
    printf '%s\n' "$src_entry" | sed 's/^/    /'
  fi
  echo "  sudo sh -c '$line'"
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ "$need_src" = 1 ]; then
  printf '%s\n' "$src_entry" >"$src_list"
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif [ "$need_src" = 1 ]; then
  apt-get update -qq
fi
web_node_packages
