#!/usr/bin/env bash
# End-to-end: runs pondlet's SCRIPT against the sample server in a fresh documents folder.
# Exit status: pondlet's.
#   run-against-sample-server.sh SERVER_BINARY PONDLET_BINARY SCRIPT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
POND_SAMPLE_SERVER_LOG=1 "$root/scripts/with-sample-server" "$1" "$2" --home "$home" --script "$3"
