#!/usr/bin/env bash
# Creates the Wine prefix that k274.exe runs in, once: a Japanese system
# (code page 932, as on the host's systems), no offer to install Mono or
# Gecko, Wine's own fonts (Tahoma, and Marlett for the caption buttons) and
# a CJK font under the names a Japanese Windows offers.
#
#   wineprefix.sh DIR
#
# Does nothing when DIR holds a prefix already. Callers that start Wine in
# parallel may all call it: one creates the prefix, the others wait for it.
set -euo pipefail
if [[ $# -ne 1 ]]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
dir=$(realpath -m "$1")
mkdir -p "$(dirname "$dir")"
exec 9>"$dir.lock"
flock 9
[[ -f $dir/system.reg ]] && exit 0

export WINEPREFIX=$dir WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
unset DISPLAY
echo "creating the Wine prefix $dir"
WINEDLLOVERRIDES='mscoree,mshtml=' timeout 300 wineboot -i >/dev/null 2>&1
for face in "MS UI Gothic" "MS Gothic" "MS PGothic" "ＭＳ ゴシック" "ＭＳ Ｐゴシック"; do
  timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ \
    /d "IPAGothic" /f >/dev/null 2>&1
done
if compgen -G '/usr/share/wine/fonts/*.ttf' >/dev/null; then
  cp -n /usr/share/wine/fonts/*.ttf "$dir/drive_c/windows/Fonts/"
fi
timeout 120 wineserver -w
test -f "$dir/system.reg"
