#!/usr/bin/env bash
# Every benchmark of k274, each printing its ratios against a baseline
# measured in the same run. Repeated and interleaved, so that the medians
# hold up on a busy machine; then k274.exe's start under Wine, where the
# Windows build and Wine are there. Not part of scripts/test.sh, which only
# makes a short smoke run of each. The figures of the run (every line with a
# ratio, the tables of peaks) are repeated at the end, and the whole output is kept in
# build/native/bench/bench-DATE.txt, so that two runs can be set side by side.
#   bash scripts/bench.sh            all of them, 5 repetitions
#   REPS=9 bash scripts/bench.sh     more repetitions
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${REPS:-5}

cmake --preset native >/dev/null
cmake --build --preset native --target reader_bench writer_bench process_bench \
  float_to_text_bench appending_bench reemission_bench

log=build/native/bench/bench-$(date -u +%Y%m%dT%H%M%SZ).txt
{
  echo "machine: $(nproc) cores, $(uname -sr), load $(cut -d' ' -f1-3 /proc/loadavg)"
  for b in reader writer process float_to_text appending reemission; do
    echo
    echo "=== ${b}_bench"
    build/native/bench/${b}_bench --benchmark_repetitions="$reps" \
      --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
      --benchmark_min_time=0.5
  done
  echo
  echo "=== wine_startup"
  if command -v wine >/dev/null && command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    cmake --preset windows >/dev/null 2>&1
    cmake --build --preset windows --target k274 >/dev/null
    bash bench/wine_startup.sh
  else
    echo "skipped: no Wine or no mingw-w64 (bash scripts/install-deps.sh test installs them)"
  fi
} 2>&1 | sed -u "s/\x1b\[[0-9;]*m//g" | tee "$log"

echo
echo "=== the figures of this run ($log)"
grep -vE '^(BM_|-{5}|Benchmark |Run on |CPU Caches|  L[123] |Load Average|\*\*\*WARNING|[0-9]{4}-[0-9]{2}-[0-9]{2}|$)' \
  "$log" || true
