#!/usr/bin/env bash
# End-to-end: two runs of pondlet at the same time on one sample server, as two people
# on two phones: the first starts the server (with-sample-server --shared) and the
# second joins it, each in a documents folder of its own. Exit status: 0 when both
# scripts end with 0, else the first failing one's.
#   run-side-by-side-against-sample-server.sh SERVER_BINARY PONDLET_BINARY FIRST_SCRIPT SECOND_SCRIPT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
first_pid=""
cleanup() {
  if [ -n "$first_pid" ]; then kill "$first_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
server=$1
pondlet=$2
POND_SAMPLE_SERVER_LOG=1 "$root/scripts/with-sample-server" --data "$work/state" --shared "$work" "$server" \
  "$pondlet" --home "$work/home1" --script "$3" >"$work/first.out" 2>"$work/first.err" &
first_pid=$!
# The second joins only once the first's server gives its address.
for ((waited = 0; waited < 300; waited++)); do
  [ -s "$work/sample-server.address" ] && break
  sleep 0.1
done
second=0
"$root/scripts/with-sample-server" --shared "$work" --join "$server" \
  "$pondlet" --home "$work/home2" --script "$4" >"$work/second.out" 2>"$work/second.err" || second=$?
first=0
wait "$first_pid" || first=$?
first_pid=""
for run in first second; do
  echo "--- the $run run"
  cat "$work/$run.out"
  cat "$work/$run.err" >&2
done
grep -q "joining the sample server another run started on http://127.0.0.1:" "$work/second.err" || {
  echo "the second run did not say which server it joined" >&2
  exit 1
}
if [ "$first" != 0 ]; then exit "$first"; fi
exit "$second"
