#!/usr/bin/env bash
# Every benchmark of k274, each printing its ratios against a baseline
# measured in the same run. Repeated and interleaved, so that the medians
# hold up on a busy machine. Not part of scripts/test.sh, which only makes a
# short smoke run of each.
#   bash scripts/bench.sh            all of them, 5 repetitions
#   REPS=9 bash scripts/bench.sh     more repetitions
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${REPS:-5}

cmake --preset native >/dev/null
cmake --build --preset native --target reader_bench writer_bench process_bench \
  float_to_text_bench appending_bench reemission_bench

echo "machine: $(nproc) cores, $(uname -sr)"
for b in reader writer process float_to_text appending reemission; do
  echo
  echo "=== ${b}_bench"
  build/native/bench/${b}_bench --benchmark_repetitions="$reps" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.5
done
