#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset fuzz) and runs each over its
# committed seed corpus under fuzz/corpus/, with its dictionary.
#
#   fuzz.sh              a short fixed number of runs per target (the test command's stage)
#   fuzz.sh SECONDS      each target for SECONDS seconds, one after the other
#   fuzz.sh SECONDS NAME only the target NAME (reader, run or calls)
#   fuzz.sh coverage     the share of the library's lines that the three seed
#                        corpora reach, from a build with clang's source coverage
#                        (preset fuzz-coverage); fails below 90 %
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
targets=(reader run calls)

# The run and calls targets write and sync files for every input: keep them
# in memory where there is a shared-memory file system, in a folder of this
# run's own.
scratch_base=/dev/shm
[ -d "$scratch_base" ] && [ -w "$scratch_base" ] || scratch_base=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$scratch_base/k274-fuzz.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

if [ "$seconds" = coverage ]; then
  cmake --preset fuzz-coverage >/dev/null && cmake --build --preset fuzz-coverage || exit 1
  out=$root/build/fuzz-coverage/profiles
  rm -rf "$out"
  mkdir -p "$out"
  objects=()
  for name in "${targets[@]}"; do
    bin=$root/build/fuzz-coverage/fuzz/${name}_fuzz
    # Every seed once; nothing new is generated.
    LLVM_PROFILE_FILE="$out/$name-%p.profraw" "$bin" -runs=0 "$root/fuzz/corpus/$name" \
      >"$out/$name.log" 2>&1 || {
      echo "${name}_fuzz failed on its corpus:"
      tail -n 20 "$out/$name.log"
      exit 1
    }
    objects+=(-object "$bin")
  done
  llvm-profdata merge -sparse "$out"/*.profraw -o "$out/merged.profdata" || exit 1
  # The library: what the jwwgaibu target compiles (its installed headers,
  # common, exchange and the POSIX half of platform), not the tool, the
  # targets or the test helpers.
  llvm-cov report "${objects[@]:1}" -instr-profile="$out/merged.profdata" \
    "$root/include" "$root/common" "$root/exchange" "$root/platform" | tee "$out/report.txt"
  total=$(awk '$1 == "TOTAL" { print $(NF - 3) }' "$out/report.txt")
  echo "lines of the library reached by the three corpora: $total"
  awk -v t="${total%\%}" 'BEGIN { exit !(t >= 90) }'
  exit $?
fi

cmake --preset fuzz >/dev/null && cmake --build --preset fuzz || exit 1

# One target's run; its output goes to $scratch/NAME.out, its status is the
# fuzzer's.
fuzz_one() {  # name
  local name=$1 found limit crashes=$root/build/fuzz/crashes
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
  echo "--- ${name}_fuzz ${limit[*]}" >"$scratch/$name.out"
  (cd "$crashes" &&
    "$root/build/fuzz/fuzz/${name}_fuzz" "${limit[@]}" -max_len=4096 \
      -dict="$root/fuzz/$name.dict" -print_final_stats=1 \
      "$found" "$root/fuzz/corpus/$name") >>"$scratch/$name.out" 2>&1
}
# The end of each target's output, in the order of the targets; a failure
# fails the script.
report() {  # name status
  head -n 1 "$scratch/$1.out"
  tail -n +2 "$scratch/$1.out" | tail -n 12
  [ "$2" = 0 ] || {
    echo "${1}_fuzz failed (status $2)"
    status=1
  }
}

status=0
chosen=()
for name in "${targets[@]}"; do
  [ -z "$only" ] || [ "$only" = "$name" ] && chosen+=("$name")
done
jobs=${K274_JOBS:-$(nproc)}
if [ -n "$seconds" ] || ((jobs < 2)); then
  # Timed runs one after the other, each with the machine to itself.
  for name in "${chosen[@]}"; do
    fuzz_one "$name"
    report "$name" $?
  done
else
  # The fixed runs side by side (the reader's is short).
  declare -A pid_of
  for name in "${chosen[@]}"; do
    fuzz_one "$name" &
    pid_of[$name]=$!
  done
  for name in "${chosen[@]}"; do
    wait "${pid_of[$name]}"
    report "$name" $?
  done
fi
exit $status
