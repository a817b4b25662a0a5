#!/usr/bin/env bash
# End-to-end: pondlet quits at each of the moments below and ends with status 0 every
# time, however much is still under way (requests, picture downloads, relay polls,
# timers, layout on the background queue, a story playing). Each moment runs ROUNDS
# times (default 3). A teacher's sign-in is saved first, so most moments start from the
# automatic sign-in at launch, as on a phone opened again.
#   quit-at-any-moment.sh SERVER_BINARY PONDLET_BINARY [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
server=$1
pondlet=$2
rounds=${3:-3}

signin='type 请输入手机号 13800000001
type 请输入密码 123456
tap 老师
tap 登录'

# name|commands (one a line, "\n" between them); every script ends with quit.
moments=(
  "right after the automatic sign-in|quit"
  "during a sign-in|FRESH$signin\nquit"
  "with the session's requests in flight|tab 我的\nquit"
  "with relay polls and sender lookups on the chat tab|tab 通讯录\ntap 消息\nquit"
  "with pictures downloading|tap 班级相册\nwait 0.3\nquit"
  "with the toast's timer pending after a sign-out|tab 我的\ntap 退出登录\nquit"
  "with the question feed laid out in the background|open answerViewController_zq\nquit"
  "with a story playing|open AudioMaxTableViewCell_zq\nwaitfor 0:01 10\nquit"
)

cat >"$work/runs.sh" <<'RUNS'
#!/usr/bin/env bash
# Runs inside with-sample-server, which appends the server's flags.
set -uo pipefail
work=$1
pondlet=$2
rounds=$3
shift 3
failed=0
printf '%s\nwaitfor 班级 10\nquit\n' "$(cat "$work/signin")" >"$work/saved.pondlet"
"$pondlet" --home "$work/saved-home" --script "$work/saved.pondlet" "$@" >"$work/out" 2>&1 || {
  echo "the first sign-in failed:" >&2
  cat "$work/out" >&2
  exit 1
}
for file in "$work"/moment-*.pondlet; do
  name=$(head -1 "$file.name")
  for ((round = 1; round <= rounds; round++)); do
    home="$work/home-$round"
    rm -rf "$home"
    if [ -f "$file.fresh" ]; then mkdir -p "$home"; else cp -r "$work/saved-home" "$home"; fi
    status=0
    "$pondlet" --home "$home" --script "$file" "$@" >"$work/out" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
      echo "quitting $name ended with status $status (round $round):" >&2
      tail -40 "$work/out" >&2
      failed=1
    fi
  done
done
exit "$failed"
RUNS

printf '%s\n' "$signin" >"$work/signin"
index=0
for moment in "${moments[@]}"; do
  index=$((index + 1))
  name=${moment%%|*}
  commands=${moment#*|}
  file="$work/moment-$index.pondlet"
  if [[ "$commands" == FRESH* ]]; then
    commands=${commands#FRESH}
    touch "$file.fresh"
  fi
  printf '%b\n' "$commands" >"$file"
  printf '%s\n' "$name" >"$file.name"
done
"$root/scripts/with-sample-server" "$server" bash "$work/runs.sh" "$work" "$pondlet" "$rounds"
