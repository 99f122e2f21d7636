#!/usr/bin/env bash
# k274.exe run as the host runs it ("/R1", 99 indicated points) under Wine,
# against a Windows program that does nothing, built the same way (static,
# Unicode GUI entry) and started the same way after the same exchange file
# was written beside it. Runs alternate, one wineserver serves them all, and
# the medians are compared: the ratio is what a run by the host costs beyond
# starting a Windows process at all.
#
#   wine_startup.sh [K274.EXE] [RUNS]    default build/windows/app/k274.exe, 40 runs
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-build/windows/app/k274.exe}")
runs=${2:-40}
readonly cxx=x86_64-w64-mingw32-g++-posix

dir=$(mktemp -d "${TMPDIR:-/tmp}/k274-wine-startup.XXXXXX")
export WINEPREFIX=${K274_WINEPREFIX:-$PWD/build/wineprefix}
export WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
unset DISPLAY
cleanup() {
  timeout 10 wineserver -k >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT

bash scripts/wineprefix.sh "$WINEPREFIX"
cat >"$dir/trivial.cpp" <<'CPP'
#include <windows.h>
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return 0; }
CPP
"$cxx" -municode -mwindows -static -O2 -s -o "$dir/trivial.exe" "$dir/trivial.cpp"
cp "$exe" "$dir/k274.exe"

exchange() {
  printf '\xEF\xBB\xBFhk 0\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\n'
  for ((k = 1; k <= 99; k++)); do printf 'hp%d %d.5 %d.25\r\n' $k $((k * 10)) $((k * 37 % 200)); done
}
exchange >"$dir/input.txt"

# One server for every run, so that no run pays for starting it.
wineserver -p >/dev/null 2>&1 </dev/null
wine "$dir/trivial.exe" >/dev/null 2>&1 </dev/null

# run PROGRAM: the wall time of one start, in microseconds.
run() {
  cp "$dir/input.txt" "$dir/JWC_TEMP.TXT"
  local start end
  start=$(date +%s%N)
  wine "$dir/$1" /R1 >/dev/null 2>&1 </dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

# The answer holds the attribute lines and one coordinate line per line.
run k274.exe >/dev/null
lines=$(grep -c '^[0-9-]' "$dir/JWC_TEMP.TXT" || true)
[[ $lines -eq 98 ]] || { echo "k274.exe did not answer with 98 lines ($lines)" >&2; exit 1; }

tool=() trivial=()
for ((i = 0; i < runs; i++)); do
  tool+=("$(run k274.exe)")
  trivial+=("$(run trivial.exe)")
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
t=$(median "${tool[@]}")
b=$(median "${trivial[@]}")
echo "wine: $(wine --version 2>/dev/null), $runs runs each, medians"
printf 'k274.exe /R1, 99 points   %8.1f ms\n' "$(awk -v t="$t" 'BEGIN { print t / 1000 }')"
printf 'trivial program           %8.1f ms\n' "$(awk -v t="$b" 'BEGIN { print t / 1000 }')"
printf 'ratio                     %8.2fx\n' "$(awk -v t="$t" -v b="$b" 'BEGIN { print t / b }')"
