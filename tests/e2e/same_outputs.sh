#!/usr/bin/env bash
# The native tool and the Windows tool must leave the same bytes in every
# step of a case.
set -u
native=$1 wine=$2
if [ ! -d "$native" ] || [ ! -d "$wine" ]; then
  echo "missing outputs: $native or $wine"
  exit 1
fi
diff -r "$native" "$wine" && echo "native and Windows outputs are identical"
