#!/usr/bin/env bash
# Closes the window while the page's update check waits on a server that accepts the connection
# and never answers: the program must end at once (the transfer cancelled, the workers joined).
# Usage: run_close_during_check.sh <window_smoke> <program whose endpoint is 127.0.0.1:port> <port>
set -euo pipefail
smoke=$1 program=$2 port=$3
home=$(mktemp -d)
listener=""
cleanup() {
  [[ -z $listener ]] || kill "$listener" 2>/dev/null || true
  [[ -z $listener ]] || wait "$listener" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
# Accepts connections and never reads or writes a byte; marks the first one in a file.
python3 -c '
import socket, sys
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1])))
s.listen(16)
held = []
while True:
    held.append(s.accept()[0])
    open(sys.argv[2], "w").close()
' "$port" "$home/connected" &
listener=$!
export HOME=$home XDG_DATA_HOME=$home/.local/share WEBKIT_DISABLE_COMPOSITING_MODE=1
output=$home/talvera.out
status=0
xvfb-run -a -s "-screen 0 1920x1080x24" "$smoke" "$program" "$output" close-while-checking "$home/connected" ||
  status=$?
[[ $status -eq 0 ]] || { echo "--- program output"; cat "$output"; }
exit $status
