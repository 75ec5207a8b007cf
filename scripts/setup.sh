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
  libglm-dev libsdl2-dev libsdl2-mixer-dev libstb-dev librecast-dev fonts-dejavu-core fonts-font-awesome
  # drawing without a GPU and window tests on a virtual display
  xvfb xauth libgl1-mesa-dri libgl-dev mesa-utils
  # tools used by tests and scripts
  python3 imagemagick
)

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "setup: all ${#packages[@]} packages are installed"
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: missing packages: ${missing[*]}" >&2
  echo "setup: run this script as root or install sudo" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
