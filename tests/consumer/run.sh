#!/usr/bin/env bash
# Builds tests/consumer against the library as a tool author would: the
# library alone (no GoogleTest, no benchmarks) installed and found with
# find_package, and the sources taken in with add_subdirectory; natively and
# cross-built for Windows with the project's toolchain file (the consumer of
# the installed package takes the one installed with it). Each consumer
# answers a fixture exchange file beside itself (the .exe under Wine), a
# program using every installed header builds and runs beside it, one that
# includes a private header does not build, and the .exe files must need no
# MinGW runtime DLL. The batch file the CMake functions wrote is code page
# 932 with CR LF; the Windows build packs the release archive with them;
# templates that the host could not take stop the configure with the file
# or line named; natively the tool's work passes its in-process GoogleTest.
#   run.sh [native] [windows]        (both when none is named)
# Build trees go to build/consumer; K274_WINEPREFIX names the Wine prefix
# (default: one inside that tree). K274_NATIVE_BUILD and K274_WINDOWS_BUILD
# may name a build tree of the whole project for that target, built already
# (the test command's): the package is then installed from it instead of
# from a build of the library alone, whose configure is still checked.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
here=$root/tests/consumer
out=$root/build/consumer
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=${K274_CONSUMER_JOBS:-4}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(native windows)

fail() {
  echo "consumer: $*" >&2
  exit 1
}

configure() {  # source build [args...]
  local src=$1 bin=$2
  shift 2
  cmake -S "$src" -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >"$bin.log" 2>&1 ||
    { cat "$bin.log"; fail "configuring $bin failed"; }
}
build() {
  cmake --build "$1" -j "$jobs" >>"$1.log" 2>&1 || { cat "$1.log"; fail "building $1 failed"; }
}

# Runs a consumer in a directory of its own with the fixture beside it.
answer() {  # exe target
  local exe=$1 target=$2 dir
  dir=$(dirname "$exe")/run
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$exe" "$dir/" && cp "$here/JWC_TEMP.TXT" "$dir/"
  local copy
  copy=$dir/$(basename "$exe")
  if [ "$target" = windows ]; then
    (cd / && WINEPREFIX=$wineprefix WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 \
      timeout 120 wine "$copy" >/dev/null) || fail "$copy did not run"
  else
    (cd / && "$copy" >/dev/null) || fail "$copy did not run"
  fi
  cmp "$dir/JWC_TEMP.TXT" "$here/expected.txt" || {
    od -c "$dir/JWC_TEMP.TXT" | head -20
    fail "$copy: unexpected answer"
  }
}

# The program that uses every installed header must end well.
headers() {  # exe target
  if [ "$2" = windows ]; then
    (cd / && WINEPREFIX=$wineprefix WINEDEBUG=-all timeout 120 wine "$1" >/dev/null) ||
      fail "$1 failed"
  else
    "$1" || fail "$1 failed"
  fi
}

# A header of the library's own build must not be found from outside.
private_headers() {  # build
  local header target log=$1/private.log
  for header in exchange/Internals.h common/NumberText.h platform/TextFile.h; do
    target=private_$(tr -c 'A-Za-z0-9\n' _ <<<"$header")
    if cmake --build "$1" --target "$target" >"$log" 2>&1; then
      fail "$1: a consumer included the private $header"
    fi
    grep -q "${header##*/}: No such file" "$log" ||
      { cat "$log"; fail "$1: $target failed for another reason than a missing $header"; }
  done
}

no_runtime_dlls() {  # exe
  local dlls
  dlls=$(x86_64-w64-mingw32-objdump -p "$1" | grep 'DLL Name' || true)
  if grep -Ei 'libstdc\+\+|libgcc|libwinpthread' <<<"$dlls"; then
    fail "$1 needs MinGW runtime DLLs"
  fi
}

# The batch file beside the tool: code page 932, CR LF, the template's lines.
batch_file() {  # dir exe
  local bat=$1/consumer.bat
  [ -f "$bat" ] || fail "no consumer.bat beside the tool in $1"
  iconv -f CP932 -t UTF-8 "$bat" >/dev/null 2>&1 || fail "consumer.bat is not code page 932"
  iconv -f UTF-8 -t UTF-8 "$bat" >/dev/null 2>&1 && fail "consumer.bat is UTF-8, not code page 932"
  [ "$(LC_ALL=C grep -c $'\r$' "$bat")" = "$(wc -l <"$bat")" ] || fail "consumer.bat: not every line ends in CR LF"
  [ "$(iconv -f CP932 -t UTF-8 "$bat" | tr -d '\r')" = "$(sed "s/@TRANSFORM_EXE@/$2/" "$here/consumer.bat.in")" ] ||
    fail "consumer.bat is not its template"
}

# The release archive: the folder with the tool, its batch file, the guide,
# the licence and the change log, nothing else.
archive() {  # build
  cmake --build "$1" --target package >>"$1.log" 2>&1 || { cat "$1.log"; fail "packaging $1 failed"; }
  local zip=$1/consumer-1.0.0-win64.zip
  [ -f "$zip" ] || fail "no $zip"
  local got
  got=$(LC_ALL=C.UTF-8 unzip -Z1 "$zip" | sort | paste -sd ' ')
  [ "$got" = "consumer/ consumer/CHANGELOG consumer/LICENSE consumer/consumer.bat consumer/consumer.exe consumer/guide.txt" ] ||
    fail "the archive holds $got"
  LC_ALL=C.UTF-8 unzip -p "$zip" consumer/consumer.bat | cmp -s - "$1/consumer.bat" ||
    fail "the archive's consumer.bat is not the one built"
  [ "$(LC_ALL=C.UTF-8 unzip -p "$zip" consumer/LICENSE | head -1)" = $'MIT License\r' ] ||
    fail "the archive's LICENSE does not end its lines in CR LF"
}

# Templates the host could not take stop the configure, naming the file or line.
refused_templates() {  # prefix
  local p=$out/refused
  rm -rf "$p" && mkdir -p "$p"
  printf 'REM t\nREM #jww\nREM #cd\n@echo off\nt.exe\n' >"$p/no_end.bat.in"
  printf 'REM t\nREM #cd\nREM #e\nt.exe\n' >"$p/no_jww.bat.in"
  printf 'REM t\nREM #jww\nREM #1 \xe2\x82\xac \xe3\x82\x92\xe6\x8c\x87\xe7\xa4\xba\nREM #e\n' >"$p/euro.bat.in"
  echo 'int main() { return 0; }' >"$p/t.cpp"
  local template want
  while IFS='|' read -r template want; do
    {
      echo 'cmake_minimum_required(VERSION 3.25)'
      echo 'project(refused LANGUAGES CXX)'
      echo 'find_package(jwwgaibu 1.0 REQUIRED)'
      echo "jwwgaibu_add_transform(t SOURCES t.cpp $template)"
    } >"$p/CMakeLists.txt"
    if cmake -S "$p" -B "$p/build" -G Ninja -DCMAKE_PREFIX_PATH="$1" >"$p/log" 2>&1; then
      fail "a project with '$template' configured"
    fi
    # CMake wraps its messages at blanks.
    tr -s ' \n' '  ' <"$p/log" | grep -qF -- "$want" ||
      { cat "$p/log"; fail "'$template': no message naming $want"; }
    rm -rf "$p/build"
  done <<TABLE
|no BATCH template
BATCH missing.bat.in|$p/missing.bat.in: no such batch file template
BATCH no_end.bat.in|$p/no_end.bat.in: no "REM #e" line
BATCH no_jww.bat.in|$p/no_jww.bat.in: no "REM #jww" line
BATCH euro.bat.in|$p/euro.bat.in:3: a character that is not UTF-8 or has no form in code page 932
TABLE
}

for target in "${targets[@]}"; do
  args=()
  exe=consumer
  if [ "$target" = windows ]; then
    args=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
    exe=consumer.exe
    wineprefix=${K274_WINEPREFIX:-$out/wineprefix}
    bash "$root/scripts/wineprefix.sh" "$wineprefix"
  fi
  t=$out/$target
  rm -rf "$t" && mkdir -p "$t"

  # The library alone, installed; or, where a build of the whole project
  # for this target is named, its install of the same package.
  configure "$root" "$t/lib" "${args[@]}" -DK274_BUILD_TESTS=OFF -DK274_BUILD_BENCH=OFF \
    -DK274_BUILD_APP=OFF -DCMAKE_INSTALL_PREFIX="$t/prefix"
  if grep -Eq '^(GTest|GTEST|benchmark)[A-Za-z_]*:' "$t/lib/CMakeCache.txt"; then
    fail "the library alone looked for GoogleTest or Google Benchmark"
  fi
  if [ "$target" = windows ]; then tree=${K274_WINDOWS_BUILD:-}; else tree=${K274_NATIVE_BUILD:-}; fi
  if [ -n "$tree" ]; then
    [ -f "$tree/CMakeCache.txt" ] || fail "$tree is no build tree"
    cmake --install "$tree" --prefix "$t/prefix" >>"$t/lib.log" 2>&1 ||
      { cat "$t/lib.log"; fail "installing the library from $tree failed"; }
  else
    build "$t/lib"
    cmake --install "$t/lib" >>"$t/lib.log" 2>&1 || fail "installing the library failed"
  fi

  # Consumer against the installed package, found through CMAKE_PREFIX_PATH;
  # for Windows with the toolchain file of the install, not of this checkout.
  installed_args=()
  if [ "$target" = windows ]; then
    installed_toolchain=$t/prefix/lib/cmake/jwwgaibu/mingw-w64-x86_64.cmake
    [ -f "$installed_toolchain" ] || fail "the install holds no toolchain file"
    installed_args=(-DCMAKE_TOOLCHAIN_FILE="$installed_toolchain")
  fi
  configure "$here" "$t/installed" "${installed_args[@]}" -DCMAKE_PREFIX_PATH="$t/prefix"
  build "$t/installed"
  [ "$target" = native ] && refused_templates "$t/prefix"

  # The native package, installed by this run, is refused by name when the
  # Windows consumer looks for it, not at link time.
  [ "$target" = native ] && native_prefix=$t/prefix
  other=${native_prefix:-}
  if [ "$target" = windows ] && [ -n "$other" ]; then
    rm -rf "$t/other" && mkdir -p "$t/other"
    if cmake -S "$here" -B "$t/other" -G Ninja "${installed_args[@]}" \
      -DCMAKE_PREFIX_PATH="$other" >"$t/other.log" 2>&1; then
      fail "a package built for another system was taken"
    fi
    grep -q "this jwwgaibu was built for" "$t/other.log" ||
      { cat "$t/other.log"; fail "no clear refusal of a package built for another system"; }
  fi

  # Consumer with the sources as a subdirectory: its install holds the tool alone.
  configure "$here" "$t/subdir" "${args[@]}" -DK274_SOURCE_DIR="$root"
  build "$t/subdir"
  cmake --install "$t/subdir" --prefix "$t/subdir-prefix" >>"$t/subdir.log" 2>&1 ||
    fail "installing the subdirectory consumer failed"
  installed=$(cd "$t/subdir-prefix" && find . -type f | sort)
  [ "$installed" = "./bin/$exe" ] || fail "the parent's install holds more than its tool: $installed"
  [ ! -e "$t/subdir/k274/tests" ] || fail "the subdirectory build took in the tests"

  for kind in installed subdir; do
    [ "$target" = windows ] && no_runtime_dlls "$t/$kind/$exe"
    batch_file "$t/$kind" "$exe"
    [ "$target" = windows ] && archive "$t/$kind"
    answer "$t/$kind/$exe" "$target"
    headers "$t/$kind/headers$( [ "$target" = windows ] && echo .exe)" "$target"
    private_headers "$t/$kind"
    if [ "$target" = native ]; then
      [ -x "$t/$kind/consumer_gtest" ] || fail "no consumer_gtest in $t/$kind (GoogleTest not found?)"
      "$t/$kind/consumer_gtest" >"$t/$kind/gtest.log" 2>&1 || { cat "$t/$kind/gtest.log"; fail "consumer_gtest failed"; }
    fi
    echo "consumer: $target, $kind: ok"
  done
done
