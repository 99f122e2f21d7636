#!/usr/bin/env bash
# The release archive as a Jw_cad user receives it: its entries, their
# encodings, the batch files' directives and commands, that the k274.exe
# inside is the one the Windows suites tested, and one version everywhere.
#
#   archive_test.sh WINDOWS-BUILD K274HOST
#
# WINDOWS-BUILD is the Windows build tree after its `package` target;
# K274HOST a stand-in host of the same source (its --version is checked).
set -u
build=$(realpath "$1") host=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
# unzip writes the UTF-8 names as they are only in a UTF-8 locale.
export LC_ALL=C.UTF-8

failed=0
fail() {
  echo "archive: $*"
  failed=1
}

version=$(sed -n 's/^project(k274 VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "no project(k274 VERSION ...) in CMakeLists.txt"; exit 1; }
zip=$build/k274-$version-win64.zip
[ -f "$zip" ] || { echo "no $zip"; exit 1; }
unzip -tq "$zip" >/dev/null || fail "unzip finds the archive damaged"

# --- entries: read from the central directory, with their UTF-8 flags -------
u16() { od -An -tu2 --endian=little -j "$2" -N2 "$1" | tr -d ' '; }
u32() { od -An -tu4 --endian=little -j "$2" -N4 "$1" | tr -d ' '; }
size=$(stat -c %s "$zip")
eocd=$(LC_ALL=C grep -obUaP '\x50\x4b\x05\x06' "$zip" | tail -1 | cut -d: -f1)
[ -n "$eocd" ] || { echo "no end of central directory in $zip"; exit 1; }
count=$(u16 "$zip" $((eocd + 10))) at=$(u32 "$zip" $((eocd + 16)))
entries=()
for ((i = 0; i < count; i++)); do
  [ "$(u32 "$zip" "$at")" = $((0x02014b50)) ] || { fail "central directory entry $i is broken"; break; }
  flags=$(u16 "$zip" $((at + 8))) n=$(u16 "$zip" $((at + 28)))
  name=$(tail -c +$((at + 47)) "$zip" | head -c "$n")
  entries+=("$name")
  # Without the flag Windows' unpacker reads a name in the system's code page.
  if LC_ALL=C grep -q '[^ -~]' <<<"$name" && ((!(flags & 0x800))); then
    fail "$name is not marked as UTF-8"
  fi
  at=$((at + 46 + n + $(u16 "$zip" $((at + 30))) + $(u16 "$zip" $((at + 32)))))
done
((at <= size)) || fail "central directory runs past the end"

batch_files=(2点間線.bat 連続線.bat 前回終点から線.bat 線の設定.bat)
expected=(k274/ k274/k274.exe "${batch_files[@]/#/k274/}" k274/使い方.txt k274/LICENSE k274/CHANGELOG)
got=$(printf '%s\n' "${entries[@]}" | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$got" != "$want" ]; then
  fail "entries differ from the user's files:"
  diff <(echo "$want") <(echo "$got") | sed -n 's/^[<>]/  &/p'
fi

dir=$build/archive-test
rm -rf "$dir" && mkdir -p "$dir" && unzip -q "$zip" -d "$dir" || { echo "cannot unpack $zip"; exit 1; }
k=$dir/k274

# --- encodings ---------------------------------------------------------------
crlf() {  # every line ends in CR LF, the last one included
  local f=$1 lf cr pairs
  lf=$(tr -cd '\n' <"$f" | wc -c) cr=$(tr -cd '\r' <"$f" | wc -c)
  pairs=$(LC_ALL=C grep -c $'\r$' "$f")
  if [ "$lf" -eq 0 ] || [ "$lf" -ne "$cr" ] || [ "$lf" -ne "$pairs" ] ||
    [ "$(tail -c 2 "$f" | od -An -tx1 | tr -d ' ')" != 0d0a ]; then
    fail "$(basename "$f"): not every line ends in CR LF ($lf LF, $cr CR, $pairs CR LF)"
  fi
}
bom() { [ "$(head -c 3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ]; }

for b in "${batch_files[@]}"; do
  f=$k/$b
  [ -f "$f" ] || continue
  bom "$f" && fail "$b starts with a byte-order mark"
  iconv -f CP932 -t UTF-8 "$f" >/dev/null 2>&1 || fail "$b does not decode as code page 932"
  # Japanese text in code page 932 is no valid UTF-8: an editor saved it so.
  iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 && fail "$b is UTF-8, not code page 932"
  crlf "$f"
done
for t in 使い方.txt LICENSE CHANGELOG; do
  f=$k/$t
  [ -f "$f" ] || continue
  iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 || fail "$t is not UTF-8"
  crlf "$f"
done
bom "$k/使い方.txt" || fail "使い方.txt has no UTF-8 byte-order mark"
# The guide also reads in code page 932, as the batch files are written.
tail -c +4 "$k/使い方.txt" | iconv -f UTF-8 -t CP932 >/dev/null 2>&1 ||
  fail "使い方.txt has a character that code page 932 lacks"
for t in LICENSE CHANGELOG; do bom "$k/$t" && fail "$t starts with a byte-order mark"; done

# --- the batch files as the host reads them ------------------------------------
# file | directives up to #e | the command after @echo off
while IFS='|' read -r b directives command; do
  f=$k/$b
  [ -f "$f" ] || continue
  text=$(iconv -f CP932 -t UTF-8 "$f" 2>/dev/null | tr -d '\r')
  memo=$(head -1 <<<"$text")
  [[ $memo =~ ^REM\ .*[^\ -~] ]] || fail "$b: first line is no REM memo in Japanese: $memo"
  head=$(sed -n '2,/^REM #e$/p' <<<"$text")
  words=$(awk '{print $2}' <<<"$head" | paste -sd ' ')
  [ "$(awk '$1 != "REM"' <<<"$head")" = "" ] || fail "$b: a line before REM #e is no REM line"
  [ "$words" = "$directives" ] || fail "$b: directives are '$words', not '$directives'"
  while read -r _ word prompt; do
    if [[ $word =~ ^#[0-9]+$ ]] && ! [[ $prompt =~ [^\ -~] ]]; then
      fail "$b: point $word has no Japanese prompt"
    fi
  done <<<"$head"
  body=$(sed -n '/^REM #e$/,$p' <<<"$text" | sed 1d | paste -sd '|')
  [ "$body" = "@echo off|$command" ] || fail "$b: after REM #e '$body', not '@echo off|$command'"
done <<'TABLE'
2点間線.bat|#jww #cd #1 #2 #e|k274.exe /R0
連続線.bat|#jww #cd #1 #2 #99# #e|k274.exe /R1
前回終点から線.bat|#jww #cd #1 #e|k274.exe /R2
線の設定.bat|#jww #cd #e|k274.exe
TABLE

# --- the guide and the other texts ---------------------------------------------
guide=$(cat "$k/使い方.txt")
for word in "${batch_files[@]}" その他 外部変形 k274.dat 未実行 LICENSE; do
  grep -qF "$word" <<<"$guide" || fail "使い方.txt does not mention $word"
done
head -1 "$k/LICENSE" | grep -q '^MIT License' || fail "LICENSE is not the MIT licence"
grep -q "^## $version " "$k/CHANGELOG" || fail "CHANGELOG has no entry for $version"

# --- the executable and the version ---------------------------------------------
cmp -s "$k/k274.exe" "$build/app/k274.exe" || fail "k274.exe differs from $build/app/k274.exe"
objdump=$(sed -n 's/^CMAKE_OBJDUMP:[A-Z]*=//p' "$build/CMakeCache.txt")
windres=${objdump%objdump}windres
rc=$("$windres" -i "$k/k274.exe" -O rc 2>/dev/null) || fail "cannot read the resources of k274.exe"
numbers=${version//./, }
grep -q "^ FILEVERSION $numbers, 0$" <<<"$rc" || fail "k274.exe: FILEVERSION is not $numbers, 0"
for v in FileVersion ProductVersion; do
  grep -q "VALUE \"$v\", \"$version\"" <<<"$rc" || fail "k274.exe: $v is not $version"
done
grep -aq "<assemblyIdentity type=\"win32\" name=\"k274\" version=\"$version.0\"/>" "$k/k274.exe" ||
  fail "k274.exe: its manifest is not version $version.0"
grep -q "^set(PACKAGE_VERSION \"$version\")" "$build/jwwgaibuConfigVersion.cmake" ||
  fail "the package config is not version $version"
[ "$("$host" --version)" = "k274host $version" ] || fail "k274host --version is not $version"

[ "$failed" -eq 0 ] && echo "archive: $(basename "$zip"), ${#entries[@]} entries, encodings, batch files and version $version as expected"
exit "$failed"
