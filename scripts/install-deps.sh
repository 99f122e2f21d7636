#!/usr/bin/env bash
# Installs the Debian packages a job needs; does nothing (and needs no
# network) when all of them are present already.
#
#   install-deps.sh example   what the main job needs: a native build
#   install-deps.sh test      everything the test command needs
set -euo pipefail

# bubblewrap confines every run of the stand-in host on Linux.
packages=(build-essential cmake ninja-build bubblewrap)
if [ "${1:-test}" = test ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev g++-mingw-w64-x86-64-posix
    wine wine64 fonts-wine xvfb xauth xdotool imagemagick fonts-ipafont-gothic locales
    clang libclang-rt-14-dev clang-tidy-14 llvm unzip python3-pytest)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y "${missing[@]}"
fi

# Wine takes its ANSI code page from the locale: ja_JP.UTF-8 gives 932, as
# on the host's Japanese systems. A locale with a decimal comma shows that the
# number output ignores the user's locale.
if [ "${1:-test}" = test ]; then
  for loc in ja_JP de_DE; do
    if ! locale -a 2>/dev/null | grep -qix "$loc.utf8"; then
      echo "generating the $loc.UTF-8 locale"
      "${as_root[@]}" localedef -i "$loc" -c -f UTF-8 -A /usr/share/locale/locale.alias "$loc.UTF-8"
    fi
  done
fi
