#!/usr/bin/env bash
# The main job: the stand-in host runs k274 on the bundled example exchange
# file, as the host CAD program would, and shows the answer k274 wrote.
#
#   run-example.sh [MODE] [--windows]
#
# MODE is the argument the host passes: /R1 (default) draws the chain of
# indicated points, /R0 the line from point 1 to point 2, /R2 the line from
# the last run's end point to point 1. --windows runs the cross-built
# k274.exe under Wine instead of the native build.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=/R1
windows=false
for a in "$@"; do
  case "$a" in
    --windows) windows=true ;;
    *) mode=$a ;;
  esac
done

if $windows; then
  bash scripts/install-deps.sh test
else
  bash scripts/install-deps.sh example
fi

build=build/example
mkdir -p build
echo "== building k274 and the stand-in host k274host"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DK274_BUILD_TESTS=OFF \
  -DK274_BUILD_BENCH=OFF >"$build.log" 2>&1 || { cat "$build.log"; exit 1; }
cmake --build "$build" --target k274 k274host >>"$build.log" 2>&1 || { cat "$build.log"; exit 1; }
tool=$build/app/k274
if $windows; then
  cmake -S . -B "$build-win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DK274_BUILD_TESTS=OFF -DK274_BUILD_BENCH=OFF >>"$build.log" 2>&1 &&
    cmake --build "$build-win" --target k274 >>"$build.log" 2>&1 || { cat "$build.log"; exit 1; }
  tool=$build-win/app/k274.exe
  export WINEPREFIX=$PWD/$build-win/wineprefix WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  unset DISPLAY
  bash scripts/wineprefix.sh "$WINEPREFIX"
fi

# A fresh directory for the tool: the exchange file and the settings file
# k274.dat lie beside it.
run=$build/run
rm -rf "$run"
mkdir -p "$run"
cp "$tool" "$run/"

echo
echo "== the exchange file the host hands over: examples/JWC_TEMP.TXT"
"$build/host/k274host" info examples/JWC_TEMP.TXT
echo
echo "== k274host run $(basename "$tool") examples/JWC_TEMP.TXT $mode"
"$build/host/k274host" run --timeout 120 --svg "$run/drawing.svg" --answer "$run/JWC_TEMP.TXT" \
  --settings "$run/k274.dat" "$run/$(basename "$tool")" examples/JWC_TEMP.TXT "$mode"
echo
echo "== the settings file k274 keeps beside itself: $run/k274.dat"
sed 's/^\xEF\xBB\xBF//; s/\r$//' "$run/k274.dat"
echo
echo "answer: $run/JWC_TEMP.TXT, picture of the drawing with the new lines: $run/drawing.svg"
