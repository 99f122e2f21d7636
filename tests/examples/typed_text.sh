#!/usr/bin/env bash
# A Japanese typed text reaching the note example whole: natively as the
# tool's argument, and under Wine through its batch file's #c, which the
# host hands over as the batch file's argument. The answers (in code page
# 932, as the input is) must both be the expected one.
#
#   typed_text.sh HOST TOOL INPUT EXPECTED WORKDIR
#
# TOOL "windows:note" stands for note.exe and note.bat of the Windows
# build, found as run_tool_case.sh finds them (skipped, status 77, without).
set -u
host=$1 tool=$2 input=$3 expected=$4 work=$5
text='線の文字 ﾃｷｽﾄ'
rm -rf "$work" && mkdir -p "$work"
if [[ $tool == windows:* ]]; then
  if [[ -z ${K274_WINDOWS_TOOL:-} ]]; then
    echo "K274_WINDOWS_TOOL names no k274.exe: skipped"
    exit 77
  fi
  dir=$(dirname "$(dirname "$(realpath "$K274_WINDOWS_TOOL")")")/examples/note
  cp "$dir/note.exe" "$dir/note.bat" "$work/" || exit 1
  run=("$work/note.bat" "$input" --point 10,20 --text "$text")
else
  cp "$tool" "$work/" || exit 1
  run=("$work/$(basename "$tool")" "$input" --point 10,20 -- "$text")
fi
if ! "$host" run --timeout 120 --answer "$work/JWC_TEMP.TXT" "${run[@]}" </dev/null \
  >"$work/host.log" 2>&1; then
  echo "the host reported a failure:"
  cat "$work/host.log"
  exit 1
fi
if ! cmp -s "$expected" "$work/JWC_TEMP.TXT"; then
  echo "the answer differs from $expected:"
  diff <(iconv -f CP932 -t UTF-8 "$expected") <(iconv -f CP932 -t UTF-8 "$work/JWC_TEMP.TXT")
  exit 1
fi
echo "note: the typed text arrived whole"
