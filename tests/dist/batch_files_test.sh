#!/usr/bin/env bash
# The batch files of the release archive end to end, as a Jw_cad user runs
# them. For each drawing batch file the archive is unpacked afresh, the
# stand-in host runs the batch file under Wine with the indicated points on
# its command line, and the answer and the settings file are compared byte
# for byte with the native k274 run by the host in the batch file's mode on
# the same input, points and settings. The settings batch file is read
# through the host's listing for the program it starts and its arguments.
#
#   batch_files_test.sh ZIP K274HOST NATIVE-K274 WORKDIR
#
# Wine runs in WINEPREFIX (scripts/wineprefix.sh makes it).
set -u
zip=$(realpath "$1") host=$(realpath "$2") native=$(realpath "$3") work=$(realpath -m "$4")
inputs=$(cd "$(dirname "$0")/../e2e/inputs" && pwd)
export LC_ALL=C.UTF-8  # for the UTF-8 names in the archive

failed=0
fail() {
  echo "batch files: $*"
  failed=1
}
show_log() { sed 's/^/    /' "$1" | head -40; }

rm -rf "$work" && mkdir -p "$work"

# Settings a user chose earlier: window at 120, 80; the last line ended at
# (15.5, -4); colour index 12 (SXF-3), line type index 19 (SXF-1), width 5.
settings() { printf '\xef\xbb\xbf120\r\n80\r\n15.5\r\n-4\r\n12\r\n19\r\n5\r\n' >"$1"; }

# batch file | mode | input of ../e2e/inputs | settings given | indicated points
row=0
while IFS='|' read -r bat mode input given points; do
  row=$((row + 1))
  w=$work/$row
  mkdir -p "$w/native"
  unzip -q "$zip" -d "$w/unpacked" || { fail "cannot unpack $zip"; continue; }
  cp "$native" "$w/native/"
  pts=()
  for p in $points; do pts+=(--point "$p"); done
  wine_opts=() native_opts=()
  if [ "$given" = yes ]; then
    settings "$w/wine.dat" && settings "$w/native.dat"
    wine_opts=(--settings "$w/wine.dat") native_opts=(--settings "$w/native.dat")
  fi
  what="$bat (${points// /; })"

  if ! "$host" run --timeout 120 --keep "$w/run" --answer "$w/wine.txt" "${wine_opts[@]}" \
    "$w/unpacked/k274/$bat" "$inputs/$input" "${pts[@]}" </dev/null >"$w/wine.log" 2>&1; then
    fail "$what: the host reported a failure under Wine:"
    show_log "$w/wine.log"
    continue
  fi
  if ! "$host" run --timeout 120 --keep "$w/native-run" --answer "$w/native.txt" "${native_opts[@]}" \
    "$w/native/$(basename "$native")" "$inputs/$input" "${pts[@]}" "$mode" </dev/null \
    >"$w/native.log" 2>&1; then
    fail "$what: the native k274 $mode failed:"
    show_log "$w/native.log"
    continue
  fi

  cmp -s "$w/wine.txt" "$w/native.txt" || {
    fail "$what: the answer differs from native k274 $mode"
    diff <(od -c "$w/native.txt") <(od -c "$w/wine.txt") | head -20
  }
  # The settings file lies beside the .exe of the folder the batch file ran in.
  if [ ! -f "$w/run/k274.exe" ] || [ ! -f "$w/run/k274.dat" ]; then
    fail "$what: no k274.dat beside k274.exe in the run folder: $(ls "$w/run" | paste -sd ' ')"
    continue
  fi
  if [ "$given" = yes ]; then
    cmp -s "$w/run/k274.dat" "$w/wine.dat" || fail "$what: --settings did not get the k274.dat written"
  fi
  cmp -s "$w/run/k274.dat" "$w/native-run/k274.dat" || {
    fail "$what: k274.dat differs from native k274 $mode"
    diff <(od -c "$w/native-run/k274.dat") <(od -c "$w/run/k274.dat") | head -20
  }
done <<'TABLE'
2点間線.bat|/R0|cp932.txt|no|0,0 100,50.5
連続線.bat|/R1|cp932.txt|no|-5,-5 0,5 5,-5 12.25,3
前回終点から線.bat|/R2|widths.txt|yes|25,-4.75
TABLE

# The settings batch file starts k274.exe beside it, with no argument.
unzip -q "$zip" -d "$work/settings" || fail "cannot unpack $zip"
listing=$("$host" info "$work/settings/k274/線の設定.bat" 2>&1) || fail "k274host info failed: $listing"
commands=$(sed -n '/^commands/,/^[^ ]/s/^  [0-9]*: //p' <<<"$listing" | tr -d '\r')
started=$(grep -iv '^@echo off$' <<<"$commands")
if [ "$started" != k274.exe ]; then
  fail "線の設定.bat runs '${started//$'\n'/; }', not k274.exe without an argument:"
  sed 's/^/    /' <<<"$listing"
fi
grep -q '^  no points$' <<<"$listing" || fail "線の設定.bat asks for points"

[ "$failed" -eq 0 ] && echo "batch files: $row drawing batch files as native k274, the settings batch file starts k274.exe alone"
exit "$failed"
