#!/usr/bin/env bash
# Ten runs of one tool at once, each with its own input: every run must get
# the answer to its own input, and the tool's folder must stay as it was.
#
#   concurrent_runs.sh HOST TOOL WORKDIR
set -u
host=$1 tool=$2 work=$3
rm -rf "$work"
mkdir -p "$work/tool"
cp "$tool" "$work/tool/"
tool_copy=$work/tool/$(basename "$tool")
# A stale exchange file beside the tool, as a run of the host leaves one.
printf 'lg0\r\nhp1 -1 -1\r\nhp2 -2 -2\r\n' >"$work/tool/JWC_TEMP.TXT"
cp "$work/tool/JWC_TEMP.TXT" "$work/stale"
pids=()
for i in 1 2 3 4 5 6 7 8 9 10; do
  printf 'lg%X\r\nly%X\r\nhp1 %d 0\r\nhp2 0 %d.5\r\n' "$i" "$((i % 16))" "$i" "$((i * 3))" \
    >"$work/in$i.txt"
  "$host" run --timeout 120 --answer "$work/out$i.txt" "$tool_copy" "$work/in$i.txt" /R0 \
    </dev/null >"$work/host$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in 1 2 3 4 5 6 7 8 9 10; do
  if ! wait "${pids[$((i - 1))]}"; then
    echo "run $i: the host reported a failure:"
    cat "$work/host$i.log"
    failed=1
    continue
  fi
  printf 'lg%X\r\nly%X\r\nlc1\r\nlt1\r\n%d 0 0 %d.5\r\n' "$i" "$((i % 16))" "$i" "$((i * 3))" \
    >"$work/expected$i.txt"
  if ! cmp -s "$work/expected$i.txt" "$work/out$i.txt"; then
    echo "run $i: got another answer:"
    od -An -c "$work/out$i.txt"
    failed=1
  fi
done
cmp -s "$work/stale" "$work/tool/JWC_TEMP.TXT" || {
  echo "the exchange file beside the tool was changed"
  failed=1
}
[[ -e $work/tool/k274.dat ]] && {
  echo "a run left its settings beside the tool"
  failed=1
}
[[ $failed -eq 0 ]] && echo "10 concurrent runs, each with its own answer"
exit "$failed"
