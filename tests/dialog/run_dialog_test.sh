#!/usr/bin/env bash
# The settings dialog of k274.exe as a user meets it: the real window under
# Xvfb and Wine's virtual desktop, driven only by the keyboard, with the
# settings file checked after every close and a screenshot kept.
#
#   run_dialog_test.sh <path of k274.exe> [output directory]
#
# The output directory (default: dialog-test beside the executable) receives
# one directory per scenario, the screenshots and, unless K274_WINEPREFIX
# names one, the Wine prefix, which later runs reuse. Sizes and styles of the
# controls are read from the live window by inspect.exe, built here with
# mingw-w64. Needs wine, Xvfb, xdotool, ImageMagick and mingw-w64.
set -euo pipefail

if [[ $# -lt 1 || ! -f $1 ]]; then
  echo "usage: $0 <k274.exe> [output directory]" >&2
  exit 2
fi
exe=$(realpath "$1")
out=$(realpath -m "${2:-$(dirname "$exe")/dialog-test}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly cxx=x86_64-w64-mingw32-g++-posix

# One X server for all scenarios; the whole run is bounded.
if [[ -z ${K274_DIALOG_UNDER_XVFB:-} ]]; then
  for tool in wine Xvfb xdotool import convert identify "$cxx"; do
    command -v "$tool" >/dev/null || { echo "dialog test: $tool is missing" >&2; exit 1; }
  done
  mkdir -p "$out"
  "$cxx" -municode -static -O1 -Wall -Wextra -o "$out/inspect.exe" "$here/inspect.cpp"
  bash "$here/../../scripts/wineprefix.sh" "${K274_WINEPREFIX:-$out/wineprefix}"
  K274_DIALOG_UNDER_XVFB=1 exec timeout -k 10 280 \
    bash "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh" 800x600x24 bash "${BASH_SOURCE[0]}" "$exe" "$out"
fi

export WINEPREFIX=${K274_WINEPREFIX:-$out/wineprefix}
export WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
# The colour of the form and its panels, which no other part of the desktop has.
readonly background='rgb(192,220,192)'
failures=0
passes=0
# Every wait below also ends at this deadline, so the run ends by itself
# even when Wine hangs.
readonly deadline=$((SECONDS + 220))
out_of_time() { ((SECONDS >= deadline)); }

cleanup() { timeout 10 wineserver -k >/dev/null 2>&1 || true; }
trap cleanup EXIT
trap 'echo "dialog test: stopped by an error at line $LINENO" >&2' ERR

log() { printf 'dialog test: %s\n' "$*"; }

# Pixels of the dialog's background colour in a screenshot.
background_pixels() {
  convert "$1" -fill black +opaque "$background" -fill white -opaque "$background" \
    -format '%[fx:round(mean*w*h)]' info:
}

# Waits until the dialog has been painted (at most 40 s), as long as the
# tool runs.
wait_for_dialog() {
  local shot=$1 pid=$2 n
  for ((i = 0; i < 80; i++)); do
    out_of_time && return 1
    kill -0 "$pid" 2>/dev/null || return 1
    if import -window root "$shot" 2>/dev/null; then
      n=$(background_pixels "$shot")
      if ((n > 10000)); then
        sleep 0.5
        return 0
      fi
    fi
    sleep 0.5
  done
  return 1
}

# Waits for the tool and its desktop to end (at most 20 s).
wait_for_exit() {
  local pid=$1
  for ((i = 0; i < 40; i++)); do
    out_of_time && return 1
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.5
  done
  return 1
}

# A screenshot that shows something: not one flat colour, and the dialog's
# background in it.
check_screenshot() {
  local shot=$1 sd n
  sd=$(identify -format '%[fx:standard_deviation]' "$shot")
  n=$(background_pixels "$shot")
  awk -v sd="$sd" 'BEGIN { exit !(sd > 0.02) }' && ((n > 10000))
}

fail() {
  log "FAIL $scenario: $*"
  failures=$((failures + 1))
}

# run_scenario NAME SETTINGS-FILE-OR-EMPTY STEP...
# Starts the tool without an argument beside the given settings file, waits
# for its window, takes the steps (xdotool key names; "shot" for a
# screenshot, "pause", "inspect:NAME" for the controls as inspect.exe reads
# them, into NAME.txt) and waits for the tool to end.
run_scenario() {
  scenario=$1
  local settings=$2
  shift 2
  if out_of_time; then
    fail "not started, the time is up"
    return 1
  fi
  dir=$out/$scenario
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$exe" "$dir/k274.exe"
  if [[ -n $settings ]]; then cp "$settings" "$dir/k274.dat"; fi
  (cd "$dir" && exec wine explorer /desktop=k274,640x480 k274.exe >"$dir/wine.log" 2>&1) &
  local pid=$!
  if ! wait_for_dialog "$dir/before.png" "$pid"; then
    fail "the dialog did not appear"
    kill "$pid" 2>/dev/null || true
    cleanup
    return 1
  fi
  for step in "$@"; do
    if [[ $step == shot ]]; then
      sleep 0.5
      import -window root "$dir/shot.png"
    elif [[ $step == pause ]]; then
      sleep 0.5
    elif [[ $step == inspect:* ]]; then
      sleep 0.5
      timeout 20 wine "$out/inspect.exe" k274 2>&1 | tr -d '\r' >"$dir/${step#inspect:}.txt" || true
    else
      # shellcheck disable=SC2086 # a step is a list of key names
      xdotool key --delay 80 $step
    fi
  done
  if ! wait_for_exit "$pid"; then
    import -window root "$dir/stuck.png" 2>/dev/null || true
    fail "the tool did not end after the keys"
    kill "$pid" 2>/dev/null || true
    cleanup
    return 1
  fi
  if [[ ! -f $dir/k274.dat ]]; then
    fail "no settings file was written"
    return 1
  fi
  return 0
}

expect_file() {
  if cmp -s "$1" "$dir/k274.dat"; then
    passes=$((passes + 1))
    log "ok   $scenario"
  else
    fail "settings file differs from $(basename "$1"):"
    diff <(od -c "$1") <(od -c "$dir/k274.dat") | head -20 || true
  fi
}

# The button type of a control in an inspect.exe listing (BS_DEFPUSHBUTTON 1,
# BS_PUSHBUTTON 0).
button_type() {
  local style
  style=$(awk -v id="$1" '$1 == id && $2 == "Button" { print $4 }' "$2")
  [[ -n $style ]] && echo $((style & 15))
}

# The settings lines of a file: position (1-2), last point (3-4), choices (5-7).
line() { sed -n "${2}p" "$1" | tr -d '\r\357\273\277'; }

# 1. Colour two down, line type three down, width typed over the old one,
#    then Enter: OK stores the choices and keeps the position.
if run_scenario ok_enter "$here/start.dat" inspect:layout "Down Down" Tab "Down Down Down" Tab \
  "3 5" shot Return; then
  expect_file "$here/expected_ok.dat"
  # The sizes of the layout, read from the window rectangles (the edit
  # inside the width box is the combo box's own).
  if diff "$here/expected_layout.txt" <(grep -v -e ' Edit ' -e '^window ' "$dir/layout.txt" | cut -d' ' -f1-3); then
    passes=$((passes + 1))
    log "ok   $scenario control sizes"
  else
    fail "control sizes differ from expected_layout.txt (above)"
  fi
  if check_screenshot "$dir/shot.png"; then
    # The window and a little of the desktop around it, for the README.
    convert "$dir/shot.png" -crop 260x190+110+70 +repage "$out/dialog.png"
  else
    fail "the screenshot of the filled dialog is blank"
  fi
  # The client area where the settings file puts the window: its colour
  # spans 237 x 146 less the panels' one-pixel bevel, just inside the frame
  # of a window whose outer left and top edge are 120, 80.
  read -r w h x y < <(convert "$dir/shot.png" -fill black +opaque "$background" -fill white \
    -opaque "$background" -trim -format '%w %h %X %Y\n' info: | tr -d '+')
  if ((w == 235 && h == 144 && x > 121 && x <= 131 && y > 81 && y <= 121)); then
    passes=$((passes + 1))
    log "ok   $scenario layout"
  else
    fail "client area ${w}x${h} at $x,$y; expected 237x146 just inside (120, 80)"
  fi
fi

# 2. Changes, then the window moved by the keyboard through its system menu,
#    then Esc: the old choices stay and the new position is recorded.
if run_scenario esc_moved "$here/start.dat" "Down Down" Tab Up Tab "9 9" alt+space pause m \
  pause "Right Right Right Right Down Down Down" Return pause Escape; then
  got=$dir/k274.dat
  if diff <(sed -n '3,7p' "$here/start.dat") <(sed -n '3,7p' "$got") >/dev/null &&
    (($(line "$got" 1) > 120 && $(line "$got" 2) > 80)); then
    passes=$((passes + 1))
    log "ok   $scenario (moved to $(line "$got" 1), $(line "$got" 2))"
  else
    fail "expected the old choices at a new position, got: $(tr -d '\r\357\273\277' <"$got" | paste -sd ' ')"
  fi
fi

# 3. Alt+N after a change: Cancel through its access key.
if run_scenario alt_n "$here/start.dat" "Down Down" Tab Down alt+n; then
  expect_file "$here/start.dat"
fi

# 4. No settings file: the first entries are selected, the width is empty;
#    one colour down and Alt+Y stores it with the defaults.
if run_scenario first_alt_y "" Down alt+y; then
  expect_file "$here/expected_first.dat"
fi

# 5. Alt+F4 after a change acts like Cancel.
if run_scenario alt_f4 "$here/start.dat" Down Tab Down alt+F4; then
  expect_file "$here/start.dat"
fi

# 6. A change, then Tab on to Cancel and Enter: Enter presses the focused
#    button, as in any dialog box.
if run_scenario enter_on_cancel "$here/start.dat" Down "Tab Tab Tab Tab" Return; then
  expect_file "$here/start.dat"
fi

# 7. Minimised through the system menu, then Alt+F4: the settings file
#    records the window's normal position, not that of its icon.
if run_scenario minimised "$here/start.dat" Down alt+space pause n pause shot alt+F4; then
  expect_file "$here/start.dat"
fi

# 8. Tab through every control: the focused Cancel looks like the default
#    button, and once the focus is back on a list OK does again; Enter there
#    is OK, which stores the new colour.
if run_scenario tab_cycle "$here/start.dat" Down "Tab Tab Tab Tab" inspect:on_cancel Tab \
  inspect:cycled Return; then
  types="$(button_type 1 "$dir/on_cancel.txt") $(button_type 2 "$dir/on_cancel.txt")"
  types+=" $(button_type 1 "$dir/cycled.txt") $(button_type 2 "$dir/cycled.txt")"
  if [[ $types == "0 1 1 0" ]] && (($(line "$dir/k274.dat" 5) == 4)); then
    passes=$((passes + 1))
    log "ok   $scenario"
  else
    fail "button types OK/Cancel on Cancel, then after the cycle: $types (expected 0 1 1 0);" \
      "stored colour $(line "$dir/k274.dat" 5) (expected 4)"
  fi
fi

# 9. A stored position off the desktop, as after a change of resolution:
#    the window opens inside the desktop, whole, and takes the keyboard; OK
#    records the place it opened at.
if run_scenario off_screen "$here/off_screen.dat" inspect:placed Down Return; then
  read -r l t r b < <(awk '$1 == "window" { print $2, $3, $4, $5 }' "$dir/placed.txt")
  got=$dir/k274.dat
  if ((${r:-0} > ${l:-0} && l >= 0 && t >= 0 && r <= 640 && b <= 480)) &&
    diff <(printf '15.5\n-3.25\n4\n2\n25\n') <(for n in 3 4 5 6 7; do line "$got" $n; done) \
      >/dev/null && (($(line "$got" 1) == l && $(line "$got" 2) == t)); then
    passes=$((passes + 1))
    log "ok   $scenario (opened at $l, $t)"
  else
    fail "window at ${l:-?} ${t:-?} ${r:-?} ${b:-?} in the 640x480 desktop;" \
      "stored: $(tr -d '\r\357\273\277' <"$got" | paste -sd ' ')"
  fi
fi

echo "dialog: $passes passed, $failures failed"
if ((failures > 0)); then exit 1; fi
