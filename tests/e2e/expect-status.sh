#!/usr/bin/env bash
# Runs COMMAND and succeeds only when it ends with exit status STATUS.
#   expect-status.sh STATUS COMMAND [ARGS...]
set -uo pipefail
expected=$1
shift
status=0
"$@" || status=$?
if [ "$status" -ne "$expected" ]; then
  echo "ended with status $status, not $expected" >&2
  exit 1
fi
