#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset fuzz) and runs each over its
# committed seed corpus under fuzz/corpus/, with the command-word dictionary.
#
#   fuzz.sh              a short fixed number of runs per target (the test command's stage)
#   fuzz.sh SECONDS      each target for SECONDS seconds, one after the other
#   fuzz.sh SECONDS NAME only the target NAME (reader or run)
#
# New inputs go to build/fuzz/found/NAME, never into the seed corpus; a crash
# leaves its input in build/fuzz/crashes/. Keep one as a regression seed by
# copying it into fuzz/corpus/NAME once the fault is mended.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-}
only=${2:-}

cmake --preset fuzz >/dev/null && cmake --build --preset fuzz || exit 1

# The run target writes two files per input: keep them in memory.
export TMPDIR=${TMPDIR:-/dev/shm}
[ -d "$TMPDIR" ] && [ -w "$TMPDIR" ] || export TMPDIR=/tmp

status=0
for name in reader run; do
  [ -z "$only" ] || [ "$only" = "$name" ] || continue
  found=$root/build/fuzz/found/$name
  crashes=$root/build/fuzz/crashes
  mkdir -p "$found" "$crashes"
  if [ -n "$seconds" ]; then
    limit=(-max_total_time="$seconds")
  else
    # Fixed runs from a fresh found/ so that the stage does the same work
    # every time.
    rm -rf "$found" && mkdir -p "$found"
    limit=(-runs=3000 -seed=1)
  fi
  echo "--- ${name}_fuzz ${limit[*]}"
  (cd "$crashes" &&
    "$root/build/fuzz/fuzz/${name}_fuzz" "${limit[@]}" -max_len=4096 \
      -dict="$root/fuzz/$name.dict" -print_final_stats=1 \
      "$found" "$root/fuzz/corpus/$name") 2>&1 | tail -n 12 || status=1
done
exit $status
