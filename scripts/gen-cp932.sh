#!/usr/bin/env bash
# Regenerates the code page 932 table of the POSIX build and the reference
# the tests compare both builds with, from this machine's glibc iconv (see
# scripts/gen_cp932.cpp). Run it only to change the mapping; both outputs are
# committed.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(mktemp)
trap 'rm -f "$bin"' EXIT
g++ -std=c++20 -O1 -o "$bin" scripts/gen_cp932.cpp
"$bin" platform/posix/Cp932Table.inc tests/data/platform/cp932-reference.txt
clang-format -i platform/posix/Cp932Table.inc
