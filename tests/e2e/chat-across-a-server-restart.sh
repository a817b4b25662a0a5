#!/usr/bin/env bash
# End-to-end: the teacher and the director chat from two runs of pondlet while the
# sample server (over a --data folder) is stopped and started again on the same port
# between two rounds of messages. Both stay signed in (each visits "我的", whose
# requests carry the session, after the restart). Then the teacher quits and launches
# again on the same documents folder while the director writes once more: the
# conversation is back as it was, the new message follows, and at the end each
# conversation shows every message once, in order.
#   chat-across-a-server-restart.sh SERVER_BINARY PONDLET_BINARY
set -euo pipefail
work=$(mktemp -d)
server=$1
pondlet=$2
server_pid=""
console_pids=()
cleanup() {
  exec 3>&- 4>&- 5>&- 2>/dev/null || true
  for pid in "${console_pids[@]}" $server_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$1" >&2
  for side in teacher director teacher-again; do
    echo "--- the $side's run" >&2
    cat "$work/$side.out" >&2 || true
  done
  echo "--- the sample server's log" >&2
  cat "$work/server.log" >&2 || true
  exit 1
}

# Starts the server on port $1 (0: a free one) and sets $port once it listens.
start_server() {
  rm -f "$work/listening"
  "$server" --port "$1" --data "$work/state" --listening-file "$work/listening" >/dev/null 2>>"$work/server.log" &
  server_pid=$!
  for ((waited = 0; waited < 300; waited++)); do
    if [ -f "$work/listening" ]; then
      read -r line <"$work/listening" || true
      if [[ "$line" =~ 127\.0\.0\.1:([0-9]+)/ ]]; then
        port=${BASH_REMATCH[1]}
        return
      fi
    fi
    kill -0 "$server_pid" 2>/dev/null || fail "the sample server stopped before it listened"
    sleep 0.1
  done
  fail "the sample server did not listen within 30 seconds"
}

stop_server() {
  kill -TERM "$server_pid"
  wait "$server_pid" || fail "the sample server did not stop cleanly"
  server_pid=""
}

# Sends each argument to a console (teacher: fd 3, then 5; director: fd 4) as one command. A
# console that has ended takes none; the wait for its next "show" reports it.
trap '' PIPE
say() {
  local fd=$1
  shift
  local command
  for command in "$@"; do echo "$command" >&"$fd" 2>/dev/null || true; done
}

# Waits until the console has run its Nth "show" (every command before it has ended).
shown() {
  local side=$1 count=$2 pid=$3
  for ((waited = 0; waited < 1800; waited++)); do
    if [ "$(grep -c '^> show$' "$work/$side.out" || true)" -ge "$count" ]; then return; fi
    kill -0 "$pid" 2>/dev/null || fail "the $side's run ended early"
    sleep 0.1
  done
  fail "the $side's run did not get through its commands in 180 seconds"
}

send() {
  local fd=$1
  shift
  local text
  for text in "$@"; do say "$fd" "type 输入消息 $text" "tap 发送"; done
}

# Launches a console of $1 (its documents folder) reading $2.in and writing $2.out.
launch() {
  "$pondlet" --home "$work/$1" --screen 375x3000 --base-url "$url" --positioning-url "${url}User/" \
    --relay-url "${url}relay/" <"$work/$2.in" >"$work/$2.out" 2>&1 &
  console_pids+=($!)
}

# Waits for the console $2 (process $1) to end with status 0.
ended() {
  local status=0
  wait "$1" || status=$?
  [ "$status" = 0 ] || fail "the $2's run ended with status $status"
}

start_server 0
url="http://127.0.0.1:$port/"
mkfifo "$work/teacher.in" "$work/director.in" "$work/teacher-again.in"
launch teacher teacher
launch director director
teacher_pid=${console_pids[0]}
director_pid=${console_pids[1]}
exec 3>"$work/teacher.in" 4>"$work/director.in"

say 4 "type 请输入手机号 13800000002" "type 请输入密码 123456" "tap 园长" "tap 登录" "waitfor 班级 30" \
  "tab 通讯录" "tap 消息" "waitfor 林晓雯 60" "tap 林晓雯"
send 4 园长说1 园长说2 园长说3
say 4 "show"
say 3 "type 请输入手机号 13800000001" "type 请输入密码 123456" "tap 老师" "tap 登录" "waitfor 班级 30" \
  "tab 通讯录" "tap 消息" "waitfor 园长说3 60" "tap 园长说3" "waitfor 园长说3 30"
send 3 老师说1 老师说2 老师说3
say 3 "show"
shown teacher 1 "$teacher_pid"
say 4 "waitfor 老师说3 60" "show"
shown director 2 "$director_pid"

# Both have read and answered; their relay clients are between two polls.
stop_server
start_server "$port"

say 3 "back" "tab 我的" "wait 2" "tab 通讯录" "tap 陈淑兰"
say 4 "back" "tab 我的" "wait 2" "tab 通讯录" "tap 林晓雯"
send 4 园长说4 园长说5 园长说6
say 4 "show"
say 3 "waitfor 园长说6 60"
send 3 老师说4 老师说5 老师说6
say 3 "waitfor 老师说6 30" "show"
shown teacher 2 "$teacher_pid"
say 4 "waitfor 老师说6 60" "show"
shown director 4 "$director_pid"

# The teacher quits and launches again on the same documents folder, signed in as before.
say 3 "quit"
ended "$teacher_pid" teacher
launch teacher teacher-again
again_pid=${console_pids[2]}
exec 5>"$work/teacher-again.in"
say 5 "waitfor 班级 30" "tab 通讯录" "tap 消息" "waitfor 老师说6 60" "tap 老师说6" "waitfor 老师说6 30" "show"
shown teacher-again 1 "$again_pid"
send 4 园长说7
say 4 "show"
say 5 "waitfor 园长说7 60" "show"
shown teacher-again 2 "$again_pid"
say 4 "waitfor 园长说7 30" "show"
shown director 6 "$director_pid"
say 5 "quit"
say 4 "quit"
ended "$again_pid" teacher-again
ended "$director_pid" director
console_pids=()

expected="园长说1 园长说2 园长说3 老师说1 老师说2 老师说3 园长说4 园长说5 园长说6 老师说4 老师说5 老师说6 园长说7"
for side in teacher-again director; do
  # The messages as the last screen shows them, top to bottom.
  seen=$(awk '/^> show$/ { screen = "" } { screen = screen $0 "\n" } END { printf "%s", screen }' "$work/$side.out" |
    grep -o '[园老][长师]说[0-9]' | tr '\n' ' ' | sed 's/ $//')
  [ "$seen" = "$expected" ] || fail "the $side's conversation reads \"$seen\", not \"$expected\""
done
echo "both stayed signed in and read every message once, in order"
