#!/usr/bin/env bash
# "scripts/run --help" lists every flag of scripts/run that README names ("scripts/run
# --FLAG"), then pondlet's own flags and commands, and starts no sample server. It runs
# over a tree holding PONDLET_BINARY and a sample server that only marks that it was
# started. Exit status: 1 naming each thing missing.
#   run-help-lists-its-flags.sh PONDLET_BINARY README
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/shell" "$tree/tools/sample-server"
ln -s "$1" "$tree/src/shell/pondlet"
printf '#!/bin/sh\ntouch "%s/server-started"\n' "$tree" >"$tree/tools/sample-server/pondlet-sample-server"
chmod +x "$tree/tools/sample-server/pondlet-sample-server"

help=$(POND_RUN_TREE="$tree" "$root/scripts/run" --help)
missing=0
flags=$(grep -o 'scripts/run --[a-z-]*' "$2" | sed 's|^scripts/run ||' | sort -u || true)
if [ -z "$flags" ]; then
  echo "README names no flag of scripts/run"
  exit 1
fi
for flag in $flags; do
  if ! grep -q -- "$flag" <<<"$help"; then
    echo "scripts/run --help lacks the flag $flag"
    missing=1
  fi
done
for own in --fresh --join --base-url; do
  if ! grep -qE -- "^  $own( |$)" <<<"$help"; then
    echo "scripts/run --help does not list its own flag $own"
    missing=1
  fi
done
pondlet_help=$("$1" --help)
if [[ "$help" != *"$pondlet_help"* ]]; then
  echo "scripts/run --help does not list pondlet's flags and commands"
  missing=1
fi
if [ -e "$tree/server-started" ]; then
  echo "scripts/run --help started the sample server"
  missing=1
fi
exit "$missing"
