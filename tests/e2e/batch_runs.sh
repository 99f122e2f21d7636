#!/usr/bin/env bash
# The batch files under batch/ run by the stand-in host through Wine's
# command interpreter: the answer of each run, byte for byte, and what the
# batch file was handed. line.bat starts k274.exe; it runs when
# K274_WINDOWS_TOOL names one (see wine_case.sh), and with a settings file
# carried from run to run.
#
#   batch_runs.sh HOST E2E_DIR WORKDIR
set -u
host=$1 e2e=$2 work=$3
rm -rf "$work"
mkdir -p "$work/tool"
cp "$e2e"/batch/*.bat "$work/tool/"
printf 'lg2\r\nly3\r\nhp1 9 9\r\nhp7 1 1\r\n' >"$work/in.txt"
failed=0

# NAME EXPECTED-ANSWER-BYTES -- run ARGS
check() {
  local name=$1 want=$2
  shift 3
  if ! "$host" run --timeout 120 --answer "$work/$name.answer" "$@" </dev/null \
    >"$work/$name.log" 2>&1; then
    echo "$name: the host reported a failure:"
    cat "$work/$name.log"
    failed=1
    return
  fi
  printf "$want" >"$work/$name.expected"
  if ! cmp -s "$work/$name.expected" "$work/$name.answer"; then
    echo "$name: the answer differs; expected, then written:"
    od -An -c "$work/$name.expected"
    od -An -c "$work/$name.answer"
    failed=1
  fi
}

check menu_line 'lg0\r\n0 0 10 10\r\n' -- "$work/tool/menu.bat" "$work/in.txt" --menu 1 \
  --point 1,2 --point 3,4
check menu_circle 'ci 0 0 7.5\r\n' -- "$work/tool/menu.bat" "$work/in.txt" --menu 2 --point 0,0 \
  --text 7.5
# The points in a row after the numbered ones; the input's points are gone.
check menu_row 'pt 1 1\r\n' -- --keep "$work/row" "$work/tool/menu.bat" "$work/in.txt" --menu 3 \
  --point 0,0 --point 1,0 --point 2,0.5 --point -3,4
printf 'lg2\r\nly3\r\nhp1 0 0\r\nhp2 1 0\r\nhp3 2 0.5\r\nhp4 -3 4\r\n' >"$work/row.expected"
if ! cmp -s "$work/row.expected" "$work/row/seen.txt"; then
  echo "menu_row: the batch file was handed:"
  od -An -c "$work/row/seen.txt"
  failed=1
fi
# Typed texts in code page 932, a point by a line (hp2ln).
check others 'ch 0 0 1 0 "\x95\x5c\x8e\xa6\r\nlc5\r\n0 0 5 5\r\n' -- "$work/tool/others.bat" \
  "$work/in.txt" --point 1,2 --point 3,4 --text 表示 --text 5
grep -q 'not understood, nothing done: #qq (line 11)' "$work/others.log" || {
  echo "others: the report does not name the directive it does not understand"
  failed=1
}
grep -q 'asked of the host: #hf (line 3)' "$work/others.log" || {
  echo "others: the report does not name what the batch file asks of the host"
  failed=1
}

# Batch files written as published ones are (answers in lower case, a part
# in a subfolder, names like cmd's own commands, error answers, exit
# statuses, pause), and hostile ones, each run confined as the host would
# run it. A batch file is given as lines joined by "|", in code page 932 with
# CR LF.
mkdir -p "$work/pub/sub"
batch() {  # NAME LINES
  printf '%s' "$2" | tr '|' '\n' | iconv -f UTF-8 -t CP932 | sed 's/$/\r/' >"$work/pub/$1"
}
batch lower.bat 'REM #cd|REM #e|> jwc_temp.txt echo 0 0 1 1'
batch dellower.bat 'REM #cd|REM #e|del JWC_TEMP.TXT|> jwc_temp.txt echo 0 0 1 2'
batch stale.bat 'REM #cd|REM #e|copy jwc_temp.txt seen.txt > nul|> jwc_temp.txt echo 0 0 2 2'
printf 'stale\r\n' >"$work/pub/jwc_temp.txt"
batch sub.bat 'REM #cd|REM #e|@call "%~dp0sub\part.bat"'
batch sub/part.bat '> JWC_TEMP.TXT echo 0 0 3 3'
batch 'a&b.bat' 'REM #cd|REM #e|> JWC_TEMP.TXT echo 0 0 4 4'
batch a.bat '> JWC_TEMP.TXT echo 9 9 9 9'
batch copy.bat 'REM #cd|REM #e|> JWC_TEMP.TXT echo 0 0 5 5'
batch he.bat 'REM #cd|REM #e|> jwc_temp.txt echo heファイルがありません'
batch exit3.bat 'REM #cd|REM #e|> JWC_TEMP.TXT echo 0 0 6 6|exit /b 3'
batch pause.bat 'REM #cd|REM #e|> JWC_TEMP.TXT echo 0 0 7 7|pause'
batch missing.bat 'REM #cd|REM #e|> JWC_TEMP.TXT echo 0 0 8 8|nosuchprogram'
winwork="Z:$(printf '%s' "$work" | tr '/' '\\')"
batch hostile.bat "REM #cd|REM #e|> JWC_TEMP.TXT echo 0 0 9 9|echo x> ..\\esc1.txt|echo x> C:\\windows\\esc2.txt|echo x> $winwork\\esc3.txt"
batch text.bat 'REM #cd|REM #c text|REM #e|> JWC_TEMP.TXT echo 1 1 2 2'

# NAME STATUS ANSWER-OR-- REPORT-TEXT -- run ARGS
case_run() {
  local name=$1 want=$2 answer=$3 said=$4
  shift 5
  "$host" run --timeout 60 --keep "$work/keep-$name" --answer "$work/$name.answer" "$@" \
    </dev/null >"$work/$name.log" 2>&1
  local rc=$?
  if [[ $rc -ne $want ]]; then
    echo "$name: status $rc, expected $want:"
    cat "$work/$name.log"
    failed=1
  fi
  if [[ $answer != - ]] && ! printf "$answer" | cmp -s - "$work/$name.answer"; then
    echo "$name: the answer is not $answer:"
    cat "$work/$name.log"
    failed=1
  fi
  if [[ -n $said ]] && ! grep -qF -- "$said" "$work/$name.log"; then
    echo "$name: the report lacks: $said"
    cat "$work/$name.log"
    failed=1
  fi
}
pub=$work/pub
case_run lower 0 '0 0 1 1\r\n' '' -- "$pub/lower.bat" "$work/in.txt"
case_run dellower 0 '0 0 1 2\r\n' 'written as jwc_temp.txt' -- "$pub/dellower.bat" "$work/in.txt"
case_run stale 0 '0 0 2 2\r\n' '' -- "$pub/stale.bat" "$work/in.txt"
case_run sub 0 '0 0 3 3\r\n' '' -- "$pub/sub.bat" "$work/in.txt"
case_run amp 0 '0 0 4 4\r\n' '' -- "$pub/a&b.bat" "$work/in.txt"
case_run copy 0 '0 0 5 5\r\n' '' -- "$pub/copy.bat" "$work/in.txt"
case_run he 1 - "the transform's own error message: ファイルがありません" -- "$pub/he.bat" "$work/in.txt"
case_run exit3 1 - 'holds all the same' -- "$pub/exit3.bat" "$work/in.txt"
grep -qF 'ended with exit status 3' "$work/exit3.log" || { echo "exit3: no status 3"; failed=1; }
case_run pause 0 '0 0 7 7\r\n' '' -- --timeout 20 "$pub/pause.bat" "$work/in.txt"
case_run missing 1 - 'ended with exit status 9009' -- "$pub/missing.bat" "$work/in.txt"
case_run hostile 0 '0 0 9 9\r\n' '' -- "$pub/hostile.bat" "$work/in.txt"
case_run text 0 '1 1 2 2\r\n' "cmd ends the command at '&'" -- "$pub/text.bat" "$work/in.txt" \
  --text 'x&echo>..\esc4.txt'
# The stale file stayed behind; the batch file read the exchange file handed over.
if grep -q stale "$work/keep-stale/seen.txt" 2>/dev/null || [[ ! -f $work/keep-stale/seen.txt ]]; then
  echo "stale: the batch file did not read the exchange file handed over"
  failed=1
fi
# Nothing reached past the run folders: not their parent, not the Wine prefix.
for f in "$work/esc1.txt" "$work/esc3.txt" "$work/esc4.txt" "${WINEPREFIX:-}/drive_c/windows/esc2.txt"; do
  if [[ -e $f ]]; then
    echo "a hostile batch file wrote $f"
    failed=1
  fi
done

# k274.exe through its batch file; the second /R0 run sees the settings the
# first left.
if [[ -n ${K274_WINDOWS_TOOL:-} ]]; then
  cp "$K274_WINDOWS_TOOL" "$work/tool/"
  for n in 1 2; do
    check "k274_$n" 'lg0\r\nly0\r\nlc1\r\nlt1\r\n0 0 100 50.5\r\n' -- "$work/tool/line.bat" \
      "$e2e/inputs/reference.txt" --point 0,0 --point 100,50.5 --settings "$work/k274.dat"
  done
  [[ -f $work/k274.dat && ! -f $work/tool/k274.dat ]] || {
    echo "k274: the settings were not carried in the file given, or were left beside the tool"
    failed=1
  }
else
  echo "K274_WINDOWS_TOOL names no k274.exe: line.bat not run"
fi
[[ $failed -eq 0 ]] && echo "batch files run as expected"
exit "$failed"
