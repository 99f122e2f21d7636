#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset fuzz) and runs each over its
# committed seed corpus under fuzz/corpus/, with the command-word dictionary.
#
#   fuzz.sh              a short fixed number of runs per target (the test command's stage)
#   fuzz.sh SECONDS      each target for SECONDS seconds, one after the other
#   fuzz.sh SECONDS NAME only the target NAME (reader or run)
#
# New inputs of a timed run go to build/fuzz/found/NAME, where the next timed
# run goes on from them, never into the seed corpus. A crash leaves its input
# in build/fuzz/crashes/; once the fault is mended, copy it into
# fuzz/corpus/NAME as a regression seed.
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
  crashes=$root/build/fuzz/crashes
  if [ -n "$seconds" ]; then
    found=$root/build/fuzz/found/$name
    limit=(-max_total_time="$seconds")
  else
    # Fixed runs from the seeds alone, so that the stage does the same work
    # every time; what a timed run found is kept apart.
    found=$root/build/fuzz/smoke/$name
    rm -rf "$found"
    limit=(-runs=3000 -seed=1)
  fi
  mkdir -p "$found" "$crashes"
  echo "--- ${name}_fuzz ${limit[*]}"
  (cd "$crashes" &&
    "$root/build/fuzz/fuzz/${name}_fuzz" "${limit[@]}" -max_len=4096 \
      -dict="$root/fuzz/$name.dict" -print_final_stats=1 \
      "$found" "$root/fuzz/corpus/$name") 2>&1 | tail -n 12 || status=1
done
exit $status
