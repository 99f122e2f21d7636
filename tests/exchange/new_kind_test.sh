#!/usr/bin/env bash
# A sixteenth entity kind, with a record type of its own, brought in as
# CONTRIBUTING says a new kind starts: its data in TJGdata and its row in the
# kind table, nothing else. Every source of the product (the library, the
# tool, the stand-in host, the examples) is then compiled against those two
# headers: the build must fail, and the sources that fail must be exactly
# those that CONTRIBUTING's list under "Adding an entity kind" names.
#
#   new_kind_test.sh SOURCE_DIR BUILD_DIR [JOBS]
#
# BUILD_DIR holds the compile_commands.json of a native build; nothing in it
# is written. Work files go to a folder of this run under TMPDIR, removed
# when the test passes.
set -euo pipefail
root=$(realpath "$1")
build=$(realpath "$2")
jobs=${3:-2}
work=$(mktemp -d "${TMPDIR:-/tmp}/k274-new-kind.XXXXXX")

fail() {
  echo "new kind: $*" >&2
  echo "new kind: work files kept in $work" >&2
  exit 1
}

# --- the two headers, with the new kind ---------------------------------------
mkdir -p "$work/include/exchange"
gaibu=$work/include/exchange/JwwGaibu.h
kinds=$work/include/exchange/EntityKinds.h
cp "$root/include/exchange/JwwGaibu.h" "$gaibu"
cp "$root/include/exchange/EntityKinds.h" "$kinds"

# Puts TEXT before or after the first line that is exactly ANCHOR; fails when
# the header has no such line, so that a changed header cannot make this pass.
put() {  # before|after file anchor text
  grep -qxF -- "$3" "$2" || fail "$(basename "$2") has no line \"$3\" any more"
  awk -v where="$1" -v anchor="$3" -v text="$4" '
    !done && $0 == anchor && where == "before" { print text }
    { print }
    !done && $0 == anchor { if (where == "after") print text; done = 1 }' "$2" >"$2.new"
  mv "$2.new" "$2"
}
# The record type before TJwwPLine, the first type after the records.
put before "$gaibu" "struct TJwwPLine {" "struct TJwwEntProbe {
  TJwwEntAttr att;
  double x = 0;
};
"
put after "$gaibu" "  kEntSldG = 15," "  kEntProbe = 16,"
put after "$gaibu" "  std::vector<TJwwEntSldD> EntSldG;" "  int32_t EntProbeN = 0;
  std::vector<TJwwEntProbe> EntProbe;"

row_end=$(awk '/^struct EntKind<kEntSldG>$/ { inrow = 1 } inrow && /^};$/ { print NR; exit }' "$kinds")
[ -n "$row_end" ] || fail "EntityKinds.h has no row of kEntSldG any more"
awk -v at="$row_end" '{ print } NR == at {
    print "template <>\nstruct EntKind<kEntProbe>"
    print "    : detail::KindRow<kEntProbe, TJwwEntProbe, &TJGdata::EntProbe, &TJGdata::EntProbeN> {"
    print "  static constexpr std::string_view name = \"probe\";"
    print "  static constexpr detail::Words<1> words{u\"zz\"};\n};" }' "$kinds" >"$kinds.new"
mv "$kinds.new" "$kinds"

# --- every product source, compiled against them -------------------------------
commands=$build/compile_commands.json
[ -f "$commands" ] || fail "no $commands"
mkdir -p "$work/logs"
# One line per source: its command with the new headers first on the
# include path, checked for errors only, and no output or dependency file.
sed -n 's/^  "command": "\(.*\)",$/\1/p' "$commands" |
  sed -e 's/\\"/"/g' -e 's/\\\\/\\/g' |
  grep -F -e " -c $root/" | grep -v -e " -c $root/tests/" -e " -c $root/bench/" |
  sed -E -e 's/ -o [^ ]+ / /' -e 's/ -MD | -MT [^ ]+ | -MF [^ ]+ / /g' \
    -e "s|^([^ ]+) |\\1 -I$work/include -fsyntax-only |" >"$work/commands.txt"
count=$(wc -l <"$work/commands.txt")
[ "$count" -ge 20 ] || fail "only $count product sources in $commands"

n=0
while IFS= read -r cmd; do
  n=$((n + 1))
  printf '%s\0' "cd '$build' && $cmd >'$work/logs/$n.log' 2>&1 || echo >'$work/logs/$n.failed'"
done <"$work/commands.txt" | xargs -0 -P "$jobs" -n 1 bash -c
ls "$work/logs/"*.failed >/dev/null 2>&1 || fail "the product built with a kind that nothing handles"

# The sources that do not compile, relative to the source tree: where an
# error lies in a header, the source that reached it is what needs the kind.
named=$(for f in "$work/logs/"*.failed; do
  sed -n "$(basename "$f" .failed)p" "$work/commands.txt" | sed -E 's/.* -c ([^ ]+).*/\1/'
done | sed "s|^$root/||" | sort -u)

# CONTRIBUTING's list: the paths that an item of the section's list names
# before its colon, tests left out (the product build does not compile them).
listed=$(awk '/^## Adding an entity kind/ { on = 1; next } on && /^## / { exit } on' \
  "$root/CONTRIBUTING.md" | awk '/^- / { if (item) print item; item = $0; next }
    /^  / && item { item = item $0; next } { if (item) print item; item = "" }' |
  sed -n 's/^- \([^:]*\):.*/\1/p' | grep -oE '`[^`]+`' | tr -d '`' |
  grep -v '^tests/' | sort -u)
[ -n "$listed" ] || fail "CONTRIBUTING lists no files under \"Adding an entity kind\""

if [ "$named" != "$listed" ]; then
  echo "sources the build stops in:"
  sed 's/^/  /' <<<"$named"
  echo "files CONTRIBUTING lists:"
  sed 's/^/  /' <<<"$listed"
  echo "errors:"
  cat "$work/logs/"*.log | grep -E 'error:' | cut -c 1-300 | head -40
  fail "CONTRIBUTING's list and the build's failures differ"
fi
echo "new kind: the build stops in $(wc -l <<<"$named") sources, those CONTRIBUTING lists"
rm -rf "$work"
