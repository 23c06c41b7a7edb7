#!/usr/bin/env bash
# Closes the window while the page's update check waits on a server that accepts the connection
# and never answers: the program must end at once (the transfer cancelled, the workers joined).
# Usage: run_close_during_check.sh <window_smoke> <program whose endpoint is 127.0.0.1:port> <port>
set -euo pipefail
smoke=$1 program=$2 port=$3
source "$(dirname "$0")/../window/window_env.sh"
listener=""
window_on_exit '[[ -z $listener ]] || { kill "$listener" 2>/dev/null; wait "$listener" 2>/dev/null; }'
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
' "$port" "$window_work/connected" &
listener=$!
window_test 110 "$smoke" "$program" "$window_output" close-while-checking "$window_work/connected"
