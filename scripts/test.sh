#!/usr/bin/env bash
# The test command of k274: installs what is missing, then runs the stages
# named on the command line in the order given, or every stage.
#
#   test.sh                 every stage
#   test.sh STAGE...        those stages, e.g. `test.sh native` or `test.sh windows dialog`
#   test.sh --list          the stages, one a line
#   test.sh --help          this text
#
# Every stage builds what it needs first (incrementally, once per run), so
# any stage also runs alone on a fresh clone. Builds and ctest use as many
# jobs as the machine has cores; K274_JOBS=N sets another number. Exits
# non-zero when a stage fails; the later stages still run.
#
# Adding a stage: write a function `stage_NAME` that returns non-zero on
# failure, and add one line `add_stage NAME "what it checks"` to the list
# of stages below. The order of that list is the order of a full run.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

stages=()
declare -A about
add_stage() {
  stages+=("$1")
  about[$1]=$2
}
add_stage native "native build (tool, host, tests, benchmarks) and its ctest suite, end-to-end cases, the C interface's program and the Python package's pytest suite included"
add_stage windows "mingw-w64 cross build and its ctest suite under Wine (the C interface's program with jwwgaibu.dll too), the shipped k274.exe and the wheel checked"
add_stage e2e-wine "the end-to-end cases with k274.exe under Wine, byte-compared with the native tool"
add_stage package "the release archive k274-VERSION-win64.zip: entries, encodings, k274.exe, version; its batch files under Wine as the native tool"
add_stage consumers "tests/consumer built against the library as a tool author would, natively and for Windows"
add_stage dialog "the real settings window under Xvfb and Wine, driven by the keyboard"
add_stage esc "a held Esc key stops the transform example's re-emission, under Xvfb and Wine and natively"
add_stage sanitize "the native suite under AddressSanitizer and UBSan"
add_stage bench "a very short smoke run of every benchmark"
add_stage fuzz "the libFuzzer targets, a fixed number of runs over their seeds"
add_stage tidy "clang-tidy (.clang-tidy) over the product sources of the native and the Windows build, clean"

usage() {
  sed -n '2,/^set -uo pipefail/{/^set/d;s/^# \{0,1\}//;p}' "$0"
  echo "Stages:"
  list
}
list() {
  local s
  for s in "${stages[@]}"; do printf '  %-10s %s\n' "$s" "${about[$s]}"; done
}

chosen=()
for a in "$@"; do
  case $a in
    --help | -h)
      usage
      exit 0
      ;;
    --list)
      list
      exit 0
      ;;
    -*)
      echo "test.sh: unknown option $a (see --help)" >&2
      exit 2
      ;;
    *)
      if [[ -z ${about[$a]+set} ]]; then
        echo "test.sh: no stage \"$a\"; the stages are: ${stages[*]}" >&2
        exit 2
      fi
      chosen+=("$a")
      ;;
  esac
done
((${#chosen[@]} > 0)) || chosen=("${stages[@]}")

bash scripts/install-deps.sh test || {
  echo "test.sh: installing the dependencies failed"
  exit 1
}

# Every suite here runs headless; the dialog test brings its own X server.
unset DISPLAY
# Everything the stages write outside the build trees goes to a folder of
# this run's own (tests, Wine's server, the compilers, pytest), so that runs
# in any number of checkouts at once never meet there; removed when every
# stage passed, kept for a look otherwise.
run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/k274-run.XXXXXX") || {
  echo "test.sh: no temporary folder"
  exit 1
}
# Open to all like /tmp itself: tests that work as the user "nobody" reach
# their files through it.
chmod 755 "$run_tmp"
export TMPDIR=$run_tmp
export WINEDEBUG=-all
jobs=${K274_JOBS:-$(nproc)}
win_tool=$root/build/windows/app/k274.exe
# One prefix for every test that runs Wine; scripts/wineprefix.sh creates it
# when the first of them needs it.
wineprefix=$root/build/wineprefix

# --- builds, each at most once per run ------------------------------------
declare -A configured built
configure() {
  local preset=$1
  if [[ -z ${configured[$preset]:-} ]]; then
    cmake --preset "$preset" -DK274_WINEPREFIX="$wineprefix" || return 1
    configured[$preset]=1
  fi
}
build() {
  local preset=$1
  if [[ -z ${built[$preset]:-} ]]; then
    configure "$preset" && cmake --build --preset "$preset" -j "$jobs" || return 1
    built[$preset]=1
  fi
}

# --- the stages -------------------------------------------------------------
stage_native() {
  build native && ctest --preset native -j "$jobs" -LE wine
}
stage_windows() {
  build windows && ctest --preset windows -j "$jobs"
}
stage_e2e-wine() {
  build native && build windows &&
    K274_WINDOWS_TOOL=$win_tool ctest --preset native -j "$jobs" -L wine
}
stage_package() {
  build native && build windows &&
    cmake --build --preset windows --target package -j "$jobs" || return 1
  local version ok=0
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
  bash tests/dist/archive_test.sh build/windows build/native/host/k274host || ok=1
  bash scripts/wineprefix.sh "$wineprefix" &&
    WINEPREFIX=$wineprefix bash tests/dist/batch_files_test.sh "build/windows/k274-$version-win64.zip" \
      build/native/host/k274host build/native/app/k274 build/dist || ok=1
  return $ok
}
# The package a tool author finds is installed from the native and the
# Windows build rather than from two more builds of the library alone.
stage_consumers() {
  build native && build windows &&
    K274_WINEPREFIX=$wineprefix K274_CONSUMER_JOBS=$jobs K274_NATIVE_BUILD=$root/build/native \
      K274_WINDOWS_BUILD=$root/build/windows bash tests/consumer/run.sh
}
stage_dialog() {
  build windows &&
    K274_WINEPREFIX=$wineprefix bash tests/dialog/run_dialog_test.sh "$win_tool"
}
stage_esc() {
  build native && build windows &&
    K274_WINEPREFIX=$wineprefix bash tests/esc/run_esc_test.sh build/windows/examples/transform/transform.exe \
      build/native/examples/transform/transform
}
# The product's sources of one build's compile database (tests, benchmarks
# and what the build generates, such as the tests' precompiled header, are
# not gated).
product_sources() {
  sed -n 's/^  "file": "\(.*\)"$/\1/p' "$1/compile_commands.json" |
    grep "^$root/.*\.\(cpp\|cc\)$" | grep -v -e "^$root/tests/" -e "^$root/bench/" -e "^$root/build/" |
    sort -u
}
# clang-tidy over the sources named on standard input, with the compile
# database of DIR and any further arguments for clang-tidy.
# The analyzer follows a function's paths up to 75 000 nodes, the budget of
# its shallow mode, rather than its default 225 000: the functions that reach
# either budget (about 70 of the product's, each still analysed up to it)
# took nine tenths of its time.
tidy_sources() {
  local dir=$1
  shift
  xargs -r -P "$jobs" -n 1 clang-tidy-14 -p "$dir" --quiet \
    --extra-arg=-Xclang --extra-arg=-analyzer-config --extra-arg=-Xclang --extra-arg=max-nodes=75000 \
    "$@" 2>&1 |
    { grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' || true; }
}
# The check itself; the native and the Windows tree must be configured.
tidy_check() {
  local ok=0 cxx=x86_64-w64-mingw32-g++-posix dir
  product_sources build/native | tidy_sources build/native || ok=1
  # Then, as the Windows cross build compiles them, the sources the native
  # build does not compile (the win32/ ones) and those that ask for Windows
  # themselves; the rest reads the same for both. clang takes the mingw-w64
  # target and its C headers, and the C++ library's headers of the cross
  # compiler (not that compiler's own headers, which are GCC's).
  local args=(--extra-arg=--target=x86_64-w64-mingw32)
  while read -r dir; do
    args+=("--extra-arg=-isystem$dir")
  done < <(echo | "$cxx" -x c++ -E -v - 2>&1 | sed -n 's/^ \(.*\/include\/c++.*\)$/\1/p')
  local windows
  windows=$(
    product_sources build/windows | comm -23 - <(product_sources build/native)
    product_sources build/windows | comm -12 - <(product_sources build/native) |
      xargs -r grep -l -E '_WIN32|_MSC_VER|__MINGW'
  )
  for dir in app/win32 platform/win32; do
    grep -q "^$root/$dir/" <<<"$windows" || {
      echo "tidy: no source of $dir in the Windows compile database"
      ok=1
    }
  done
  # The cross build's options that only GCC knows (CMake's hidden inline
  # visibility for a mingw-w64 DLL) are left out of a copy of its database.
  mkdir -p build/windows-tidy
  sed 's/ -fno-keep-inline-dllexport//g' build/windows/compile_commands.json \
    >build/windows-tidy/compile_commands.json
  sort -u <<<"$windows" | tidy_sources build/windows-tidy "${args[@]}" || ok=1
  return $ok
}
# Only the compile commands are needed, so configuring is enough. In a run
# of several stages the check starts before the first of them, at the
# lowest priority: it then takes only what the builds and the Wine and X
# tests leave idle of the cores, and its stage, the last of a full run,
# waits for what is left of it and shows its findings.
tidy_pid=
start_tidy() {
  { configure native && configure windows; } >"$run_tmp/configure.log" 2>&1 || {
    cat "$run_tmp/configure.log"
    return 1
  }
  # A process group of its own (job control on for the start alone), which
  # the end of the run removes whole if the stage never came to it.
  set -m
  (
    renice -n 19 -p "$BASHPID" >/dev/null
    tidy_check
  ) >"$run_tmp/tidy.log" 2>&1 &
  tidy_pid=$!
  set +m
}
stage_tidy() {
  if [[ -n $tidy_pid ]]; then
    local ok=0
    wait "$tidy_pid" || ok=1
    tidy_pid=
    cat "$run_tmp/tidy.log"
    return $ok
  fi
  { configure native && configure windows; } >/dev/null || return 1
  tidy_check
}
stage_sanitize() {
  build sanitize && ctest --preset sanitize -j "$jobs" -LE wine
}
stage_fuzz() {
  bash scripts/fuzz.sh
}
# The smoke runs side by side: they time nothing that is checked.
stage_bench() {
  build native || return 1
  local ok=0 b
  local -A pid
  for b in build/native/bench/*_bench; do
    [[ -x $b ]] || continue
    K274_BENCH_RUNS=1 timeout 120 "$b" --benchmark_min_time=0.01 >"$run_tmp/${b##*/}.log" 2>&1 &
    pid[$b]=$!
  done
  for b in build/native/bench/*_bench; do
    [[ -n ${pid[$b]:-} ]] || continue
    echo "--- $b"
    wait "${pid[$b]}" || {
      tail -n 30 "$run_tmp/${b##*/}.log"
      echo "$b failed"
      ok=1
    }
  done
  return $ok
}

if ((${#chosen[@]} > 1)) && [[ " ${chosen[*]} " == *" tidy "* ]]; then
  start_tidy || true
fi
# A run that ends early takes the background check with it.
trap '[[ -n $tidy_pid ]] && kill -- "-$tidy_pid" 2>/dev/null' EXIT

passed=0
failed=0
failures=()
for s in "${chosen[@]}"; do
  start=$SECONDS
  echo
  echo "=== $s: ${about[$s]}"
  if "stage_$s"; then
    passed=$((passed + 1))
    echo "=== $s: ok ($((SECONDS - start)) s)"
  else
    failed=$((failed + 1))
    failures+=("$s")
    echo "=== $s: FAILED ($((SECONDS - start)) s)"
  fi
done

# Wine's server outlives its last program by a few seconds, in this run's
# temporary folder.
[[ -d $wineprefix ]] && WINEPREFIX=$wineprefix timeout 30 wineserver -k >/dev/null 2>&1 || true
echo
if ((failed > 0)); then
  echo "failed stages: ${failures[*]}"
  echo "the run's temporary files: $run_tmp"
else
  rm -rf "$run_tmp"
fi
echo "stages: $passed passed, $failed failed"
((failed == 0))
