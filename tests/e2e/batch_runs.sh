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
