#!/usr/bin/env bash
# The real k274 ends with status 0 whatever its file operations gave: an
# exchange file that can be neither read nor written (a directory in its
# place), a settings file that may not be written (mode 0444), and, for
# comparison, a run where everything works.
#
#   exit_status_test.sh K274 WORKDIR
set -u
tool=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
failed=0

run() {  # name, then the tool's arguments
  local name=$1
  shift
  "$work/$name/k274" "$@" </dev/null >/dev/null 2>&1
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "$name: exit status $status"
    failed=1
  fi
}

setup() {
  mkdir -p "$work/$1"
  cp "$tool" "$work/$1/k274"
}

bom=$'\xEF\xBB\xBF'
settings="${bom}60"$'\r\n'"70"$'\r\n'"7"$'\r\n'"8"$'\r\n'"0"$'\r\n'"0"$'\r\n'"-1"$'\r\n'

setup works
printf 'hp1 1 2\r\nhp2 3 4\r\n' >"$work/works/JWC_TEMP.TXT"
run works /R0
[ "$(cat "$work/works/JWC_TEMP.TXT")" = $'lg0\r\nly0\r\nlc1\r\nlt1\r\n1 2 3 4\r' ] || {
  echo "works: unexpected answer"
  failed=1
}

setup exchange_is_a_directory
mkdir "$work/exchange_is_a_directory/JWC_TEMP.TXT"
printf '%s' "$settings" >"$work/exchange_is_a_directory/k274.dat"
run exchange_is_a_directory /R2
[ -d "$work/exchange_is_a_directory/JWC_TEMP.TXT" ] || {
  echo "exchange_is_a_directory: the directory is gone"
  failed=1
}
# No answer reached the host: the last point stays (7, 8).
[ "$(cat "$work/exchange_is_a_directory/k274.dat")" = "${settings%$'\n'}" ] || {
  echo "exchange_is_a_directory: settings changed"
  failed=1
}

setup read_only_settings
printf 'hp1 5 6\r\n' >"$work/read_only_settings/JWC_TEMP.TXT"
printf '%s' "$settings" >"$work/read_only_settings/k274.dat"
chmod 0444 "$work/read_only_settings/k274.dat"
run read_only_settings /R2
[ "$(cat "$work/read_only_settings/k274.dat")" = "${settings%$'\n'}" ] || {
  echo "read_only_settings: settings changed"
  failed=1
}
[ "$(stat -c %a "$work/read_only_settings/k274.dat")" = 444 ] || {
  echo "read_only_settings: mode changed"
  failed=1
}
[ "$(cat "$work/read_only_settings/JWC_TEMP.TXT")" = $'lg0\r\nly0\r\nlc1\r\nlt1\r\n7 8 5 6\r' ] || {
  echo "read_only_settings: unexpected answer"
  failed=1
}

[ "$failed" -eq 0 ] && echo "exit status 0 in every case"
exit "$failed"
