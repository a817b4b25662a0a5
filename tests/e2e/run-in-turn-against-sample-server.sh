#!/usr/bin/env bash
# End-to-end: runs of pondlet one after another against the sample server over one
# state folder, each in a fresh documents folder, as on several phones: what one
# SCRIPT changes the next ones find. Exit status: the first failing run's.
#   run-in-turn-against-sample-server.sh SERVER_BINARY PONDLET_BINARY SCRIPT...
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
server=$1
pondlet=$2
shift 2
run=0
for script in "$@"; do
  run=$((run + 1))
  POND_SAMPLE_SERVER_LOG=1 "$root/scripts/with-sample-server" --data "$work/state" "$server" \
    "$pondlet" --home "$work/home$run" --script "$script"
done
