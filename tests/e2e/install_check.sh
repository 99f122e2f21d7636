#!/usr/bin/env bash
# cmake --install of the build tree puts the stand-in host in bin/, beside
# the library, with its reference page, and the installed host runs.
#
#   install_check.sh BUILD_DIR PREFIX VERSION
set -u
build=$1 prefix=$2 version=$3
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || {
  cat "$prefix.log"
  exit 1
}
failed=0
for f in bin/k274host share/doc/k274/host.md include/exchange/JwwGaibu.h; do
  [[ -f $prefix/$f ]] || {
    echo "not installed: $f"
    failed=1
  }
done
got=$("$prefix/bin/k274host" --version)
[[ $got == "k274host $version" ]] || {
  echo "the installed host says \"$got\", not \"k274host $version\""
  failed=1
}
[[ $failed -eq 0 ]] && echo "installed: $got"
exit "$failed"
