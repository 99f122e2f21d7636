#!/usr/bin/env bash
# k274.exe run by the host loads no part of the window system: the DLLs its
# own process loads under Wine ("+loaddll", with the process id of each line)
# hold none of the window libraries nor what they bring along, and the
# answer is written all the same.
#
#   host_run_dlls.sh K274.EXE WORKDIR     (WINEPREFIX and LANG from the caller)
set -u
exe=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cp "$exe" "$work/k274.exe"
printf 'hp1 0 0\r\nhp2 10 5\r\nhp3 20 0\r\n' >"$work/JWC_TEMP.TXT"
cd "$work" || exit 1
WINEDEBUG=+pid,+loaddll wine k274.exe /R1 >wine.log 2>&1 </dev/null

# Lines read "PID:TID:trace:loaddll:...Loaded L"PATH" at ...".
pid=$(grep -m1 -i 'Loaded L".*\\k274\.exe"' wine.log | cut -d: -f1)
if [ -z "$pid" ]; then
  echo "the log names no k274.exe process:"
  cat wine.log
  exit 1
fi
loaded=$(grep "^$pid:" wine.log | grep -o 'Loaded L"[^"]*"' | sed 's/.*\\\\//; s/"$//' | tr 'A-Z' 'a-z' | sort -u)
echo "k274.exe /R1 loaded:" $loaded

failed=0
grep -qx kernel32.dll <<<"$loaded" || { echo "no kernel32.dll seen: the log was not read right"; failed=1; }
for dll in user32.dll gdi32.dll comctl32.dll imm32.dll shell32.dll win32u.dll uxtheme.dll \
  shlwapi.dll shcore.dll ole32.dll oleaut32.dll combase.dll winex11.drv explorer.exe; do
  if grep -qx "$dll" <<<"$loaded"; then
    echo "loaded $dll"
    failed=1
  fi
done
printf 'lg0\r\nly0\r\nlc1\r\nlt1\r\n0 0 10 5\r\n10 5 20 0\r\n' >expected.txt
cmp -s expected.txt JWC_TEMP.TXT || {
  echo "the answer is not the expected one:"
  od -c JWC_TEMP.TXT | head
  failed=1
}
[ "$failed" -eq 0 ] && echo "k274.exe /R1: no window library loaded, the answer written"
exit "$failed"
