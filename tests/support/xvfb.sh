#!/usr/bin/env bash
# Runs a command with DISPLAY naming an X server of its own: a fresh Xvfb
# that picks a free display number itself (-displayfd), so that any number
# of runs on one machine, in any checkouts, never meet on one display. The
# server ends with the command, which it outlives by nothing; its exit status
# is the command's.
#
#   xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
set -uo pipefail
screen=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/k274-xvfb.XXXXXX") || exit 1
server=
command=
cleanup() {
  [[ -n $command ]] && kill "$command" 2>/dev/null
  [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
if ! read -r -t 30 number <"$dir/display"; then
  echo "xvfb: the X server did not start" >&2
  cat "$dir/log" >&2
  exit 1
fi

# A job in the background would read /dev/null; the command keeps this one's input.
DISPLAY=:$number "$@" <&0 &
command=$!
wait "$command"
status=$?
command=
exit "$status"
