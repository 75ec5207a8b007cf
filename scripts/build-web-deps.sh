#!/usr/bin/env bash
# Builds the web page's libraries with Emscripten from Debian's own source packages, into
#   build/web-deps/   lib/ (SDL2, Recast, Detour), include/ (their headers and links
#                     to Debian's header-only libraries), sqlite/ (SQLite's amalgamation, compiled by the
#                     page's own build)
# The sources are fetched with `apt-get source` into build/web-src/ (kept, never committed); a
# library already built is left alone, so a second run costs nothing. A finished set is also kept
# outside the work tree (FERNHOLLOW_WEB_DEPS_CACHE, by default ~/.cache/fernhollow), keyed by this
# script, the compiler and the source packages' versions, so a fresh clone on the same machine
# (CI's) copies it instead of building it again. Needs the deb-src entry and the packages
# scripts/setup.sh installs.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
src=$root/build/web-src
deps=$root/build/web-deps
jobs=$(nproc)
# Emscripten's tools find their Node modules in Debian's folder whatever node comes first on PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$src" "$deps/lib" "$deps/include" "$deps/sqlite"

packages=(libsdl2 recastnavigation sqlite3)
key=$( (cat "${BASH_SOURCE[0]}"; emcc --version | head -1; apt-cache showsrc "${packages[@]}" | grep "^Version:") |
  sha256sum | cut -c1-16)
cached=${FERNHOLLOW_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fernhollow}/web-deps-$key
if [[ ! -f "$deps/.complete" && -f "$cached/.complete" ]]; then
  cp -a "$cached/." "$deps/"
  echo "web deps: copied from $cached"
fi

fetch() {  # fetch PACKAGE DIR: the unpacked Debian source of PACKAGE in $src/DIR
  local package=$1 dir=$2
  [[ -d "$src/$dir" ]] && return 0
  local tmp
  tmp=$(mktemp -d "$src/fetch.XXXXXX")
  (cd "$tmp" && apt-get source --download-only "$package" >/dev/null && dpkg-source -x --no-check ./*.dsc "$src/$dir" >/dev/null)
  rm -rf "$tmp"
}

if [[ ! -f "$deps/lib/libSDL2.a" ]]; then
  fetch libsdl2 sdl2
  echo "web deps: building SDL2"
  emcmake cmake -S "$src/sdl2" -B "$src/sdl2-build" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$deps" >"$src/sdl2.log"
  cmake --build "$src/sdl2-build" -j"$jobs" >>"$src/sdl2.log"
  cmake --install "$src/sdl2-build" >>"$src/sdl2.log"
fi

if [[ ! -f "$deps/lib/libDetour.a" ]]; then
  fetch recastnavigation recastnavigation
  echo "web deps: building Recast/Detour (the navigation mesh's build and its queries)"
  # Headers under include/recastnavigation/, as Debian's librecast-dev installs them.
  emcmake cmake -S "$src/recastnavigation" -B "$src/recastnavigation-build" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF -DCMAKE_INSTALL_PREFIX="$deps" >"$src/recastnavigation.log"
  cmake --build "$src/recastnavigation-build" -j"$jobs" --target Recast Detour >>"$src/recastnavigation.log"
  mkdir -p "$deps/include/recastnavigation"
  cp "$src/recastnavigation"/{Recast,Detour}/Include/*.h "$deps/include/recastnavigation/"
  cp "$src/recastnavigation-build"/Recast/libRecast.a "$src/recastnavigation-build"/Detour/libDetour.a "$deps/lib/"
fi

if [[ ! -f "$deps/sqlite/sqlite3.c" ]]; then
  fetch sqlite3 sqlite3
  echo "web deps: making SQLite's amalgamation"
  mkdir -p "$src/sqlite3-amal"
  (cd "$src/sqlite3-amal" && "$src/sqlite3/configure" --disable-tcl >configure.log && make sqlite3.c >make.log)
  cp "$src/sqlite3-amal/sqlite3.c" "$src/sqlite3-amal/sqlite3.h" "$deps/sqlite/"
fi

# Header-only libraries: Debian's own headers, one link each, so /usr/include itself (the
# system's C library) never reaches the Emscripten compiler.
for header in glm nlohmann CLI stb GL; do
  ln -sfn "/usr/include/$header" "$deps/include/$header"
done
# Emscripten 3.1.6's libc++ has C++20 coroutines only under std::experimental (the compiler
# accepts either); this <coroutine> names them in std, as the game's code does.
cat >"$deps/include/coroutine" <<'HEADER'
#pragma once
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
HEADER
touch "$deps/.complete"
if [[ ! -f "$cached/.complete" ]]; then
  # Copied under a temporary name and renamed, so a copy cut short is never taken for a set.
  mkdir -p "$(dirname "$cached")"
  rm -rf "$cached.tmp" && cp -a "$deps" "$cached.tmp" && rm -rf "$cached" && mv "$cached.tmp" "$cached"
fi
echo "web deps: ready in $deps"
