#!/usr/bin/env bash
# Creates the Wine prefix once, before the tests that run k274.exe start in
# parallel.
set -u
wineboot -i >/dev/null 2>&1
wineserver -w
test -f "$WINEPREFIX/system.reg"
