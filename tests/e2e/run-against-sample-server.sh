#!/usr/bin/env bash
# End-to-end: starts the sample server on a free port, runs pondlet's SCRIPT against it
# in a fresh documents folder and stops the server. Exit status: pondlet's.
#   run-against-sample-server.sh SERVER_BINARY PONDLET_BINARY SCRIPT
set -euo pipefail
server=$1
pondlet=$2
script=$3

workdir=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT

"$server" --port 0 >"$workdir/listening" 2>"$workdir/server.log" &
server_pid=$!
port=""
for _ in $(seq 100); do
  line=$(head -n 1 "$workdir/listening")
  if [[ "$line" =~ 127\.0\.0\.1:([0-9]+)/ ]]; then
    port=${BASH_REMATCH[1]}
    break
  fi
  if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "the sample server did not start:" >&2
  cat "$workdir/server.log" >&2
  exit 1
fi

status=0
"$pondlet" --base-url "http://127.0.0.1:$port/" --home "$workdir/home" --script "$script" || status=$?
echo "--- the sample server's log" >&2
cat "$workdir/server.log" >&2
exit "$status"
