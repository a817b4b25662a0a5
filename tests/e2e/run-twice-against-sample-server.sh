#!/usr/bin/env bash
# End-to-end: two runs of pondlet against the sample server over one state folder,
# each in a fresh documents folder, as on two phones: what the first SCRIPT changes the
# second one finds. Exit status: the first failing run's.
#   run-twice-against-sample-server.sh SERVER_BINARY PONDLET_BINARY FIRST_SCRIPT SECOND_SCRIPT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
  script=$3
  if [ "$run" = 2 ]; then script=$4; fi
  POND_SAMPLE_SERVER_LOG=1 "$root/scripts/with-sample-server" --data "$work/state" "$1" \
    "$2" --home "$work/home$run" --script "$script"
done
