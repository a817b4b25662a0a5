#!/usr/bin/env bash
# End-to-end: two runs of pondlet against the sample server over one state folder,
# each in a fresh documents folder, as on two phones: what the first SCRIPT changes the
# second one finds. Exit status: the first failing run's.
#   run-twice-against-sample-server.sh SERVER_BINARY PONDLET_BINARY FIRST_SCRIPT SECOND_SCRIPT
set -euo pipefail
exec "$(dirname "$0")/run-in-turn-against-sample-server.sh" "$1" "$2" "$3" "$4"
