#!/usr/bin/env bash
# One end-to-end case: the stand-in host runs the tool on each step's input,
# and the answer and the settings file the tool left are compared byte for
# byte with the expected ones.
#
#   run_case.sh HOST TOOL CASEDIR WORKDIR
#
# CASEDIR/run holds one step per line: an input file of inputs/ and the
# arguments. CASEDIR/k274.dat, when present, is the settings file the tool
# starts with. CASEDIR/expected/N/ holds JWC_TEMP.TXT and k274.dat as they
# must be after step N. WORKDIR/out/N/ keeps what the tool left, for the
# comparison of the two builds.
set -u
host=$1 tool=$2 case_dir=$3 work=$4
inputs=$(cd "$(dirname "$0")" && pwd)/inputs

rm -rf "$work"
mkdir -p "$work/tool"
cp "$tool" "$work/tool/"
tool_copy=$work/tool/$(basename "$tool")
[ -f "$case_dir/k274.dat" ] && cp "$case_dir/k274.dat" "$work/tool/k274.dat"

show() {  # a file's bytes, readable
  if [ -f "$1" ]; then od -An -c "$1" | head -40; else echo "    (missing)"; fi
}

failed=0
step=0
while read -r input args; do
  [ -z "$input" ] && continue
  step=$((step + 1))
  mkdir -p "$work/out/$step"
  # The settings go from step to step through --settings, as beside the
  # tool under the host.
  # shellcheck disable=SC2086  # the arguments are words
  if ! "$host" run --timeout 120 --settings "$work/tool/k274.dat" \
    --answer "$work/out/$step/JWC_TEMP.TXT" "$tool_copy" "$inputs/$input" $args \
    </dev/null >"$work/host-$step.log" 2>&1; then
    echo "step $step ($input $args): the host reported a failure:"
    cat "$work/host-$step.log"
    failed=1
  fi
  [ -f "$work/tool/k274.dat" ] && cp "$work/tool/k274.dat" "$work/out/$step/k274.dat"
  for f in JWC_TEMP.TXT k274.dat; do
    if ! cmp -s "$case_dir/expected/$step/$f" "$work/out/$step/$f"; then
      echo "step $step ($input $args): $f differs"
      echo "  expected:"
      show "$case_dir/expected/$step/$f"
      echo "  written:"
      show "$work/out/$step/$f"
      failed=1
    fi
  done
done <"$case_dir/run"

if [ "$step" -eq 0 ]; then
  echo "no steps in $case_dir/run"
  exit 1
fi
[ "$failed" -eq 0 ] && echo "$(basename "$case_dir"): $step step(s) as expected"
exit "$failed"
