#!/usr/bin/env bash
# The test command: every suite of k274. Installs what is missing, then
#   native     build (tool, host, tests, benchmarks) and its ctest suite,
#              including the end-to-end cases natively and under Wine
#   windows    mingw-w64 cross build and its ctest suite under Wine
#   dialog     the real settings window under Xvfb, when its test exists
#   sanitize   the native suite under AddressSanitizer and UBSan
#   bench      a very short smoke run of every benchmark
#   fuzz       the libFuzzer targets, a fixed number of runs over their seeds
# Exits non-zero when any stage fails.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh test || {
  echo "test.sh: installing the dependencies failed"
  exit 1
}

# Every suite here runs headless; the dialog test brings its own X server.
unset DISPLAY
export WINEDEBUG=-all
win_tool=$root/build/windows/app/k274.exe
wineprefix=$root/build/windows/wineprefix

passed=0
failed=0
failures=()
stage() {
  local name=$1
  shift
  local start=$SECONDS
  echo
  echo "=== $name"
  if "$@"; then
    passed=$((passed + 1))
    echo "=== $name: ok ($((SECONDS - start)) s)"
  else
    failed=$((failed + 1))
    failures+=("$name")
    echo "=== $name: FAILED ($((SECONDS - start)) s)"
  fi
}

build_native() {
  cmake --preset native -DK274_WINDOWS_TOOL="$win_tool" -DK274_E2E_WINEPREFIX="$wineprefix" &&
    cmake --build --preset native
}
build_windows() {
  cmake --preset windows && cmake --build --preset windows
}
# Created once before the suites start Wine in parallel.
make_wineprefix() {
  WINEPREFIX=$wineprefix LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wineboot -i >/dev/null 2>&1
  WINEPREFIX=$wineprefix wineserver -w
  test -f "$wineprefix/system.reg"
}
dialog_test() {
  K274_WINEPREFIX=$wineprefix bash tests/dialog/run_dialog_test.sh "$win_tool"
}
sanitize() {
  cmake --preset sanitize && cmake --build --preset sanitize && ctest --preset sanitize
}
bench_smoke() {
  local ok=0 b
  for b in build/native/bench/*_bench; do
    [ -x "$b" ] || continue
    echo "--- $b"
    timeout 120 "$b" --benchmark_min_time=0.01 >/dev/null || {
      echo "$b failed"
      ok=1
    }
  done
  return $ok
}

fuzz_smoke() {
  bash scripts/fuzz.sh
}

stage "native build" build_native
stage "windows build" build_windows
stage "wine prefix" make_wineprefix
stage "native tests (with end-to-end cases)" ctest --preset native
stage "windows tests under wine" ctest --preset windows
if [ -f tests/dialog/run_dialog_test.sh ]; then
  stage "dialog test" dialog_test
fi
stage "sanitizer tests" sanitize
stage "benchmark smoke run" bench_smoke
stage "fuzz smoke run" fuzz_smoke

echo
if [ "$failed" -gt 0 ]; then
  echo "failed stages: ${failures[*]}"
fi
echo "stages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
