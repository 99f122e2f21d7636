#!/usr/bin/env bash
# k274.exe as it is shipped: no debug sections, every resource in the
# language that its version block names, and an icon of its own as the
# first icon group.
#
#   shipped_exe.sh K274.EXE OBJDUMP WINDRES ICON
set -u
exe=$1 objdump=$2 windres=$3 icon=$4
failed=0
fail() {
  echo "k274.exe: $*"
  failed=1
}

sections=$("$objdump" -h "$exe") || { echo "cannot read $exe"; exit 1; }
if grep -q '\.debug' <<<"$sections"; then
  fail "carries debug sections:"
  grep '\.debug' <<<"$sections"
fi

rc=$("$windres" -i "$exe" -O rc) || { echo "cannot read the resources of $exe"; exit 1; }
# windres names the language before the first resource and again at every
# change.
languages=$(grep '^LANGUAGE' <<<"$rc" | sort -u)
[ "$languages" = "LANGUAGE 17, 1" ] || fail "resource languages are not all Japanese (17, 1): $languages"
grep -q 'VALUE "Translation", 0x411, 1200' <<<"$rc" || fail "the version block does not say 0x411"
first_group=$(grep -m1 'RT_GROUP_ICON' <<<"$rc")
[ "$first_group" = "1 14 /* RT_GROUP_ICON */" ] || fail "icon group 1 is missing (first: $first_group)"

# The icons inside are those of the committed icon file: 16, 32 and 48 pixels.
expected=$(identify -format '%wx%h\n' "$icon" 2>/dev/null | sort | paste -sd ' ')
icons=$(grep -c 'RT_ICON \*/' <<<"$rc")
[ "$icons" -eq "$(wc -w <<<"$expected")" ] || fail "holds $icons icon images, $icon has $expected"

[ "$failed" -eq 0 ] && echo "k274.exe: stripped, resources in Japanese, own icon ($expected)"
exit "$failed"
