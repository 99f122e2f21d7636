#!/usr/bin/env bash
# k274host.exe under Wine runs k274.exe, as a tool author on Windows would
# use it: the answer must be byte for byte the expected one, and tools that
# hang, fail or crash must be reported as giving no answer.
#
#   host_exe.sh K274HOST_EXE K274_EXE MISBEHAVING_EXE E2E_DIR WORKDIR
set -u
host=$1 tool=$2 bad=$3 e2e=$4 work=$5
rm -rf "$work"
mkdir -p "$work/tool"
cp "$tool" "$bad" "$work/tool/"
win() {  # a POSIX path as Wine's drive Z: sees it
  local p
  p=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  echo "Z:${p//\//\\}"
}
failed=0
check() {  # NAME EXPECTED_STATUS TEXT... -- ARGS
  local name=$1 want=$2
  shift 2
  local texts=()
  while [ "$1" != "--" ]; do
    texts+=("$1")
    shift
  done
  shift
  wine "$host" run "$@" >"$work/$name.log" 2>&1 </dev/null
  local rc=$?
  if [ "$rc" -ne "$want" ]; then
    echo "$name: status $rc, expected $want"
    failed=1
  fi
  local t
  for t in "${texts[@]}"; do
    if ! grep -qF -- "$t" "$work/$name.log"; then
      echo "$name: the report lacks: $t"
      failed=1
    fi
  done
  [ "$failed" -eq 0 ] || cat "$work/$name.log"
}

input=$(win "$e2e/inputs/reference.txt")
check k274 0 "answer (5 lines, code page 932):" "0 errors, 0 warnings" -- \
  --timeout 60 --svg "$(win "$work/view.svg")" --answer "$(win "$work/answer.txt")" \
  "$(win "$work/tool/k274.exe")" "$input" /R0
if ! cmp "$e2e/cases/r0_reference/expected/1/JWC_TEMP.TXT" "$work/answer.txt"; then
  echo "k274: the answer differs from the expected one"
  failed=1
fi
grep -q "<line " "$work/view.svg" 2>/dev/null || {
  echo "k274: no picture with the line"
  failed=1
}
# On a system whose ANSI code page is not 932 the report says so and labels
# the answer with the code page used.
LANG=C.UTF-8 LC_ALL=C.UTF-8 wine "$host" run --timeout 60 "$(win "$work/tool/k274.exe")" "$input" \
  /R0 >"$work/cp1252.log" 2>&1 </dev/null
for t in "note: the system's ANSI code page is 1252, not 932" "answer (5 lines, code page 1252)"; do
  grep -qF -- "$t" "$work/cp1252.log" || {
    echo "cp1252: the report lacks: $t"
    cat "$work/cp1252.log"
    failed=1
  }
done

# A batch file through cmd.exe, with the settings carried in a file.
cp "$e2e/batch/line.bat" "$work/tool/"
check batch 0 "\\line.bat\"" "batch file exit status: 0" "settings: k274.dat copied back" -- --timeout 60 \
  --answer "$(win "$work/batch.txt")" --settings "$(win "$work/k274.dat")" \
  "$(win "$work/tool/line.bat")" "$input" --point 0,0 --point 100,50.5
if ! cmp "$e2e/cases/r0_reference/expected/1/JWC_TEMP.TXT" "$work/batch.txt"; then
  echo "batch: the answer differs from the expected one"
  failed=1
fi
check batch_usage 2 "point 2 is missing" -- "$(win "$work/tool/line.bat")" "$input" --point 0,0

badexe=$(win "$work/tool/$(basename "$bad")")
check hang 1 "no answer: the tool did not end within 1 s and was stopped" -- \
  --timeout 1 "$badexe" "$input" hang
# A time-out ends the tool's child too (a job object): the child's beats stop.
check spawn 1 "no answer: the tool did not end within 1 s and was stopped" -- \
  --timeout 1 "$badexe" "$input" spawn "$(win "$work/beats")"
before=$(stat -c %s "$work/beats" 2>/dev/null || echo 0)
sleep 1
after=$(stat -c %s "$work/beats" 2>/dev/null || echo 0)
if [ "$before" -eq 0 ] || [ "$after" -ne "$before" ]; then
  echo "spawn: the child beat $before times, then $after: it was not ended with the tool"
  failed=1
fi
check exit3 1 "no answer: the tool ended with exit status 3" \
  "misbehaving tool: cannot open its settings" -- --timeout 30 "$badexe" "$input" exit3
check crash 1 "no answer: the tool crashed (exception 0xC0000005)" \
  "misbehaving tool: about to crash" -- --timeout 30 "$badexe" "$input" crash
check untouched 1 "no answer: JWC_TEMP.TXT is unchanged" -- --timeout 30 "$badexe" "$input" none

[ "$failed" -eq 0 ] && echo "k274host.exe under Wine: all checks passed"
exit "$failed"
