#!/usr/bin/env bash
# Installs what is missing, builds, and then either starts the game or runs every test.
#
#   scripts/build.sh play [ARGS...]   Release build in build/release, then `fernhollow ARGS...`
#   scripts/build.sh test             Release build (build/release) and an AddressSanitizer +
#                                     UndefinedBehaviorSanitizer build (build/asan); runs every
#                                     test of both with ctest, on a virtual display when xvfb-run
#                                     is there; then builds the libFuzzer targets with clang
#                                     (build/fuzz) and runs each for FERNHOLLOW_FUZZ_SECONDS
#                                     (default 45) from its seed corpus in tests/fuzz/corpus/;
#                                     then the web page's build and its tests in headless
#                                     Chromium (and the page's audit, below, with
#                                     FERNHOLLOW_AUDIT=1); ends with each run's summary.
#   scripts/build.sh web [--no-serve] The web page in build/web (Emscripten), then serves it on a
#                                     loopback port with a plain static server and prints the
#                                     address; --no-serve only builds.
#   scripts/build.sh audit            The web page, then Lighthouse (mobile preset), axe and the time
#                                     to the boot splash over a throttled Fast 3G link, printed
#                                     (tests/web/page-audit.mjs); asserts nothing.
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
  # The page's icons are drawn by the game built for this machine (the Release build's).
  cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DFERNHOLLOW_UNITY=ON >/dev/null
  cmake --build "$root/build/release" -j"$jobs" --target fernhollow
  emcmake cmake -S "$root" -B "$root/build/web-build" -DCMAKE_BUILD_TYPE=Release -DFERNHOLLOW_BENCH=OFF -DFERNHOLLOW_UNITY=ON \
    -DFERNHOLLOW_WEB_DEPS="$root/build/web-deps" -DFERNHOLLOW_WEB_PAGE_DIR="$root/build/web" \
    -DFERNHOLLOW_HOST_GAME="$root/build/release/fernhollow" >/dev/null
  cmake --build "$root/build/web-build" -j"$jobs"
}

run_web_tests() {  # the page in headless Chromium; output kept in build/web-tests.log
  echo "== tests: web page (headless Chromium)"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  set +e
  # The release build's game times the same hunt beside the page's.
  FERNHOLLOW_DESKTOP="$root/build/release/fernhollow" \
    node "$root/tests/web/page.test.mjs" "$root/build/web" "$root/build/web-shots" 2>&1 | tee "$root/build/web-tests.log"
  local status=${PIPESTATUS[0]}
  # The same page with a game controller alone (the browser's Gamepad API).
  node "$root/tests/web/pad.test.mjs" "$root/build/web" "$root/build/web-shots" 2>&1 | tee -a "$root/build/web-tests.log"
  [[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
  set -e
  return "$status"
}

run_web_audit() {  # Lighthouse, axe and a Fast 3G start of the page; figures only, kept in build/web-audit.log
  echo "== audit: web page (Lighthouse mobile, axe, Fast 3G)"
  # It measures and asserts nothing: a run that breaks is told, and fails no build.
  if ! (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null); then
    echo "audit: its packages could not be installed" | tee "$root/build/web-audit.log"
    return 0
  fi
  node "$root/tests/web/page-audit.mjs" "$root/build/web" 2>&1 | tee "$root/build/web-audit.log" ||
    echo "audit: did not finish (see build/web-audit.log)"
}

# The fuzz targets (cmake/Fuzz.cmake) and their corpora: TARGET:CORPUS:MAX_LEN.
fuzzers=(FuzzSaveLoader:save_loader:16384 FuzzAdSwitch:ad_switch:8192 FuzzScriptRunner:script_runner:4096
  FuzzNavMeshFile:navmesh_file:8192)

run_fuzzer() {  # run_fuzzer TARGET CORPUS MAX_LEN: fuzzes for the set time, keeps DIR/TARGET.log
  local name=$1 corpus=$2 maxLen=$3 dir="$root/build/fuzz"
  # New inputs go to the build folder; the seed corpus in the repository is only read.
  mkdir -p "$dir/corpus/$corpus" "$dir/artifacts"
  echo "== fuzz: $name for ${fuzz_seconds} s"
  set +e
  "$dir/fuzz/$name" -max_total_time="$fuzz_seconds" -max_len="$maxLen" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$name-" \
    "$dir/corpus/$corpus" "$root/tests/fuzz/corpus/$corpus" >"$dir/$name.log" 2>&1
  local status=$?
  set -e
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/$name.log")
  if ((status == 0)); then
    echo "$name: ${runs:-?} inputs, no failure" | tee "$dir/$name.summary"
  else
    echo "$name: FAILED (exit $status); the input is in $dir/artifacts/, the report in $dir/$name.log" |
      tee "$dir/$name.summary"
    grep -E "ERROR|SUMMARY|runtime error" "$dir/$name.log" | head -5
  fi
  return "$status"
}

case "$mode" in
  play)
    build "$root/build/release" -DCMAKE_BUILD_TYPE=Release
    exec "$root/build/release/fernhollow" "$@"
    ;;
  test)
    # Unity builds of the folder libraries halve the compile time of these clean builds.
    build "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DFERNHOLLOW_UNITY=ON
    build "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DFERNHOLLOW_SANITIZE=ON -DFERNHOLLOW_BENCH=OFF -DFERNHOLLOW_UNITY=ON
    cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DFERNHOLLOW_FUZZ=ON -DFERNHOLLOW_DESKTOP=OFF -DFERNHOLLOW_BENCH=OFF -DFERNHOLLOW_UNITY=ON
    cmake --build "$root/build/fuzz" -j"$jobs" --target fuzz_targets
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    fuzz_seconds=${FERNHOLLOW_FUZZ_SECONDS:-45}
    failed=0
    run_tests "$root/build/release" "Release" || failed=1
    run_tests "$root/build/asan" "AddressSanitizer + UndefinedBehaviorSanitizer" || failed=1
    for fuzzer in "${fuzzers[@]}"; do
      IFS=: read -r name corpus maxLen <<<"$fuzzer"
      run_fuzzer "$name" "$corpus" "$maxLen" || failed=1
    done
    build_web
    run_web_tests || failed=1
    # The audit asserts nothing and takes minutes on a small machine: asked for, not by default.
    if [[ "${FERNHOLLOW_AUDIT:-0}" == 1 ]]; then run_web_audit; fi
    echo
    echo "== summary"
    for dir in release asan; do
      echo "build/$dir:"
      grep -E "tests passed|tests failed|Total Test time" "$root/build/$dir/ctest.log" | sed 's/^/  /'
    done
    echo "build/fuzz:"
    for fuzzer in "${fuzzers[@]}"; do
      sed 's/^/  /' "$root/build/fuzz/${fuzzer%%:*}.summary"
    done
    echo "build/web:"
    grep -E "^[0-9]+ passed, [0-9]+ failed" "$root/build/web-tests.log" | sed 's/^/  web: /'
    if [[ "${FERNHOLLOW_AUDIT:-0}" == 1 ]]; then
      grep -E "^(Lighthouse|axe|Fast 3G)" "$root/build/web-audit.log" | sed 's/^/  audit: /' || true
    fi
    exit "$failed"
    ;;
  audit)
    build_web
    run_web_audit
    ;;
  web)
    build_web
    [[ "${1:-}" == "--no-serve" ]] && exit 0
    port=${PORT:-8765}
    echo "== the page: http://127.0.0.1:$port/ (Ctrl-C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web"
    ;;
  *)
    echo "usage: scripts/build.sh play [ARGS...] | test | web [--no-serve] | audit" >&2
    exit 2
    ;;
esac
