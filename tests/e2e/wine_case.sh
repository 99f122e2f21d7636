#!/usr/bin/env bash
# The Windows side of the end-to-end cases. The native tree is built before
# the Windows one, so k274.exe is named when the tests run, not when they
# are configured:
#
#   K274_WINDOWS_TOOL=build/windows/app/k274.exe ctest --preset native -L wine
#
#   wine_case.sh run HOST CASEDIR WORKDIR     the case with k274.exe under Wine
#   wine_case.sh same NATIVE-OUT WINE-OUT     both tools left the same bytes
#
# Without K274_WINDOWS_TOOL the test is skipped (exit status 77).
set -u
tool=${K274_WINDOWS_TOOL:-}
if [ -z "$tool" ]; then
  echo "K274_WINDOWS_TOOL names no k274.exe: skipped"
  exit 77
fi
if [ ! -f "$tool" ]; then
  echo "K274_WINDOWS_TOOL=$tool: no such file"
  exit 1
fi
here=$(cd "$(dirname "$0")" && pwd)
case $1 in
  run) exec bash "$here/run_case.sh" "$2" "$(realpath "$tool")" "$3" "$4" ;;
  same) exec bash "$here/same_outputs.sh" "$2" "$3" ;;
  *)
    echo "usage: $0 run|same ..." >&2
    exit 2
    ;;
esac
