#!/usr/bin/env bash
# One run of an example tool by the stand-in host, and its answer compared
# byte for byte with the expected one.
#
#   run_tool_case.sh HOST TOOL INPUT EXPECTED WORKDIR [ARG...]
#
# TOOL "windows:NAME" stands for NAME.exe of the Windows build, found beside
# the k274.exe that K274_WINDOWS_TOOL names when the test runs (the native
# tree is built first); without it the test is skipped (exit status 77).
set -u
host=$1 tool=$2 input=$3 expected=$4 work=$5
shift 5
if [[ $tool == windows:* ]]; then
  name=${tool#windows:}
  if [[ -z ${K274_WINDOWS_TOOL:-} ]]; then
    echo "K274_WINDOWS_TOOL names no k274.exe: skipped"
    exit 77
  fi
  tool=$(dirname "$(dirname "$(realpath "$K274_WINDOWS_TOOL")")")/examples/$name/$name.exe
  if [[ ! -f $tool ]]; then
    echo "$tool: no such file"
    exit 1
  fi
fi

rm -rf "$work"
mkdir -p "$work"
cp "$tool" "$work/"
copy=$work/$(basename "$tool")
if ! "$host" run --timeout 120 --answer "$work/JWC_TEMP.TXT" "$copy" "$input" -- "$@" \
  </dev/null >"$work/host.log" 2>&1; then
  echo "the host reported a failure:"
  cat "$work/host.log"
  exit 1
fi
if ! cmp -s "$expected" "$work/JWC_TEMP.TXT"; then
  echo "the answer differs from $expected:"
  diff <(od -An -c "$expected") <(od -An -c "$work/JWC_TEMP.TXT") | head -40
  exit 1
fi
echo "$(basename "$tool") $*: answer as expected"
