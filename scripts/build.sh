#!/usr/bin/env bash
# Installs what is missing, builds, and then either starts the game or runs every test.
#
#   scripts/build.sh play [ARGS...]   Release build in build/release, then `fernhollow ARGS...`
#   scripts/build.sh test             Release build (build/release) and an AddressSanitizer +
#                                     UndefinedBehaviorSanitizer build (build/asan); runs every
#                                     test of both with ctest, on a virtual display when xvfb-run
#                                     is there, and ends with each run's summary.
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
    echo
    echo "== summary"
    for dir in release asan; do
      echo "build/$dir:"
      grep -E "tests passed|tests failed|Total Test time" "$root/build/$dir/ctest.log" | sed 's/^/  /'
    done
    exit "$failed"
    ;;
  *)
    echo "usage: scripts/build.sh play [ARGS...] | test" >&2
    exit 2
    ;;
esac
