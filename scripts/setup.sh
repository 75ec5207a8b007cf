#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the game need, when they are
# missing. Safe to run again: packages already installed are left alone, and nothing is fetched
# when all of them are present. Run it as root or as a user who may use sudo.
set -euo pipefail

packages=(
  # build, tests, benchmarks
  build-essential cmake pkg-config git
  # fuzz targets: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # save file (library, and the client for looking into a save by hand)
  libsqlite3-dev sqlite3
  # HTTP, JSON, command line
  libcurl4-openssl-dev ca-certificates nlohmann-json3-dev libcli11-dev
  # maths, window, input, audio, text, screenshots, navigation
  libglm-dev libsdl2-dev libopenal-dev libebur128-dev libstb-dev librecast-dev fonts-dejavu-core fonts-font-awesome
  # sound made in code: the Faust compiler and its libraries (instruments compiled to C++ at build time)
  faust
  # drawing without a GPU and window tests on a virtual display
  xvfb xauth libgl1-mesa-dri libgl-dev mesa-utils
  # tools used by tests and scripts
  python3 imagemagick
  # the web page: the compiler, the source packages' tools (SQLite's amalgamation needs tclsh),
  # the browser and Node for its tests
  emscripten dpkg-dev tcl chromium
)
# Node: Debian's, unless a node is already there (its npm comes with it).
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

as_root=()
if [[ $(id -u) -ne 0 ]] && command -v sudo >/dev/null 2>&1; then as_root=(sudo); fi

# The web page's libraries are built from Debian's source packages (`apt-get source`), which
# needs a deb-src entry for the suites the machine already uses.
sources=/etc/apt/sources.list.d/fernhollow-src.sources
need_update=0
if ! grep -rqs "^Types:.*deb-src\|^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  suites=$(grep -rhs "^Suites:" /etc/apt/sources.list.d/debian.sources | head -1 | sed 's/^Suites: *//')
  if [[ -z "$suites" ]]; then suites="bookworm bookworm-updates"; fi
  echo "setup: adding the Debian source packages ($suites) to $sources"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suites" | "${as_root[@]}" tee "$sources" >/dev/null
  need_update=1
fi

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "setup: all ${#packages[@]} packages are installed"
  if ((need_update)); then "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update; fi
  exit 0
fi

if ((${#as_root[@]} == 0)) && [[ $(id -u) -ne 0 ]]; then
  echo "setup: missing packages: ${missing[*]}" >&2
  echo "setup: run this script as root or install sudo" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
