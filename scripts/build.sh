#!/usr/bin/env bash
# Installs what is missing, builds, and then either starts the game or runs every test.
#
#   scripts/build.sh play [ARGS...]   Release build in build/release, then `fernhollow ARGS...`
#   scripts/build.sh test             Release build (build/release) and an AddressSanitizer +
#                                     UndefinedBehaviorSanitizer build (build/asan); runs every
#                                     test of both with ctest, on a virtual display when xvfb-run
#                                     is there, then the web page's build and its tests in
#                                     headless Chromium; ends with each run's summary.
#   scripts/build.sh web [--no-serve] The web page in build/web (Emscripten), then serves it on a
#                                     loopback port with a plain static server and prints the
#                                     address; --no-serve only builds.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-play}
[[ $# -gt 0 ]] && shift
jobs=$(nproc)

"$root/scripts/setup.sh"

build() {  # build DIR CMAKE-ARGS...
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" "$@"
  cmake --build "$dir" -j"$jobs"
}

run_tests() {  # run_tests DIR LABEL: runs ctest, keeps its output in DIR/ctest.log
  local dir=$1 label=$2 display=()
  if command -v xvfb-run >/dev/null 2>&1; then display=(xvfb-run -a -s "-screen 0 1280x720x24"); fi
  echo "== tests: $label"
  set +e
  (cd "$dir" && "${display[@]}" ctest --output-on-failure -j"$jobs" --timeout 300) 2>&1 | tee "$dir/ctest.log"
  local status=${PIPESTATUS[0]}
  set -e
  return "$status"
}

build_web() {  # the page's libraries (once), then the page itself into build/web
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  "$root/scripts/build-web-deps.sh"
  emcmake cmake -S "$root" -B "$root/build/web-build" -DCMAKE_BUILD_TYPE=Release -DFERNHOLLOW_BENCH=OFF \
    -DFERNHOLLOW_WEB_DEPS="$root/build/web-deps" -DFERNHOLLOW_WEB_PAGE_DIR="$root/build/web" >/dev/null
  cmake --build "$root/build/web-build" -j"$jobs"
}

run_web_tests() {  # the page in headless Chromium; output kept in build/web-tests.log
  echo "== tests: web page (headless Chromium)"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  set +e
  node "$root/tests/web/page.test.mjs" "$root/build/web" "$root/build/web-shots" 2>&1 | tee "$root/build/web-tests.log"
  local status=${PIPESTATUS[0]}
  set -e
  return "$status"
}

case "$mode" in
  play)
    build "$root/build/release" -DCMAKE_BUILD_TYPE=Release
    exec "$root/build/release/fernhollow" "$@"
    ;;
  test)
    build "$root/build/release" -DCMAKE_BUILD_TYPE=Release
    build "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DFERNHOLLOW_SANITIZE=ON -DFERNHOLLOW_BENCH=OFF
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    failed=0
    run_tests "$root/build/release" "Release" || failed=1
    run_tests "$root/build/asan" "AddressSanitizer + UndefinedBehaviorSanitizer" || failed=1
    build_web
    run_web_tests || failed=1
    echo
    echo "== summary"
    for dir in release asan; do
      echo "build/$dir:"
      grep -E "tests passed|tests failed|Total Test time" "$root/build/$dir/ctest.log" | sed 's/^/  /'
    done
    echo "build/web:"
    grep -E "^[0-9]+ passed, [0-9]+ failed" "$root/build/web-tests.log" | sed 's/^/  web: /'
    exit "$failed"
    ;;
  web)
    build_web
    [[ "${1:-}" == "--no-serve" ]] && exit 0
    port=${PORT:-8765}
    echo "== the page: http://127.0.0.1:$port/ (Ctrl-C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web"
    ;;
  *)
    echo "usage: scripts/build.sh play [ARGS...] | test | web [--no-serve]" >&2
    exit 2
    ;;
esac
