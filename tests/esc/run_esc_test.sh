#!/usr/bin/env bash
# The real Esc key stops re-emission: the transform example moves every
# entity of a large exchange file and re-emits them while Esc is held down on
# an X server (Xvfb, keys from xdotool), once as transform.exe under Wine's
# virtual desktop, where
# GetAsyncKeyState sees the key, once natively, where the library asks the X
# server. With the key down the answer may hold the closing layer-group and
# layer lines and nothing else; a run without the key, just before, must
# write every entity.
#
#   run_esc_test.sh TRANSFORM.EXE NATIVE_TRANSFORM [output directory]
set -euo pipefail

if [[ $# -lt 2 || ! -f $1 || ! -x $2 ]]; then
  echo "usage: $0 <transform.exe> <native transform> [output directory]" >&2
  exit 2
fi
exe=$(realpath "$1")
native=$(realpath "$2")
out=$(realpath -m "${3:-$(dirname "$exe")/esc-test}")

if [[ -z ${K274_ESC_UNDER_XVFB:-} ]]; then
  for tool in wine Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "esc test: $tool is missing" >&2; exit 1; }
  done
  mkdir -p "$out"
  K274_ESC_UNDER_XVFB=1 exec timeout -k 10 200 \
    bash "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh" 800x600x24 bash "${BASH_SOURCE[0]}" "$exe" "$native" "$out"
fi

export WINEPREFIX=${K274_WINEPREFIX:-$out/wineprefix}
export WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
log() { printf 'esc test: %s\n' "$*"; }
holder=
# Wine keeps the key state of its desktop for as long as its server runs.
cleanup() {
  [[ -n $holder ]] && kill "$holder" 2>/dev/null || true
  timeout 10 wineserver -k >/dev/null 2>&1 || true
  [[ -n ${desktop:-} ]] && kill "$desktop" 2>/dev/null || true
}
trap cleanup EXIT

# 3000 polylines of five lines, each followed by a circle: 18000 entities.
input=$out/input.txt
{
  echo "lg2"
  echo "ly5"
  echo "lc3"
  for ((c = 0; c < 3000; c++)); do
    echo "pl"
    for ((k = 0; k < 5; k++)); do echo "$c $k $c $((k + 1))"; done
    echo "#"
    echo "ci $c 0 1"
  done
} >"$input"

# Esc stays down while the xdotool that pressed it runs: the server lets a
# key go when the client that pressed it leaves.
hold_esc() {
  xdotool keydown Escape sleep 60 keyup Escape &
  holder=$!
  sleep 0.3
}
release_esc() {
  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
  holder=
}

# run NAME TOOL...: the tool re-emits a fresh copy of the input beside it.
run() {
  local name=$1 dir=$out/$1
  shift
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$@" "$dir/"
  cp "$input" "$dir/JWC_TEMP.TXT"
}

failures=0
# Lines other than "hq" and the closing lg/ly pair.
stray_lines() { tr -d '\r' <"$1" | sed '1s/^\xef\xbb\xbf//' | grep -Evc '^(hq|lg[0-9A-F]+|ly[0-9A-F]+)$' || true; }
expect_full() {
  local n
  n=$(stray_lines "$out/$1/JWC_TEMP.TXT")
  if ((n >= 18000)); then log "ok   $1 ($n entity lines)"; else log "FAIL $1: $n entity lines"; failures=$((failures + 1)); fi
}
expect_stopped() {
  local n
  n=$(stray_lines "$out/$1/JWC_TEMP.TXT")
  if ((n == 0)) && (($(wc -l <"$out/$1/JWC_TEMP.TXT") <= 2)); then
    log "ok   $1: $(tr '\r\n' '  ' <"$out/$1/JWC_TEMP.TXT")"
  else
    log "FAIL $1: $n entity lines"
    failures=$((failures + 1))
  fi
}

bash "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wineprefix.sh" "$WINEPREFIX"
timeout 30 wineserver -k >/dev/null 2>&1 || true

# Wine: a virtual desktop kept open by a window that has the focus, so that
# Wine sees Esc go down before the tool starts; each run of the tool joins
# that desktop. The answer replaces JWC_TEMP.TXT whole, so a file that
# differs from the input is the complete answer.
desktop=
start_desktop() {
  (cd "$out" && exec wine explorer /desktop=esc,640x480 notepad >"$out/desktop.log" 2>&1) &
  desktop=$!
  local i
  for ((i = 0; i < 120; i++)); do
    if xdotool search --name '^esc - Wine desktop$' >/dev/null 2>&1 &&
      [[ $(xdotool getwindowfocus 2>/dev/null || echo 0) -gt 1 ]]; then
      sleep 0.5
      return 0
    fi
    sleep 0.25
  done
  log "FAIL the virtual desktop did not come up"
  return 1
}
wine_transform() {
  local i
  (cd "$out/$1" && timeout 60 wine explorer /desktop=esc,640x480 transform.exe move 1 1 >wine.log 2>&1)
  for ((i = 0; i < 240; i++)); do
    cmp -s "$input" "$out/$1/JWC_TEMP.TXT" || return 0
    sleep 0.25
  done
  log "FAIL $1: no answer"
  return 1
}
if start_desktop; then
  run wine_free "$exe"
  wine_transform wine_free && expect_full wine_free
  run wine_esc "$exe"
  hold_esc
  wine_transform wine_esc && expect_stopped wine_esc
  release_esc
else
  failures=$((failures + 1))
fi
timeout 30 wineserver -k >/dev/null 2>&1 || true
wait "$desktop" 2>/dev/null || true

# Native: the library asks the X server named by DISPLAY.
run native_free "$native"
(cd "$out/native_free" && timeout 60 ./transform move 1 1)
expect_full native_free
run native_esc "$native"
hold_esc
(cd "$out/native_esc" && timeout 60 ./transform move 1 1)
release_esc
expect_stopped native_esc

((failures == 0))
