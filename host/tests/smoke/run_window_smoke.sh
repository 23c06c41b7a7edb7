#!/usr/bin/env bash
# Runs the window smoke test on a private Xvfb display with an isolated HOME.
set -euo pipefail
smoke=$1
talvera=$2
source "$(dirname "$0")/../window/window_env.sh"
output=$window_work/talvera.out
status=0
window_run 110 "$smoke" "$talvera" "$output" || status=$?
[[ $status -eq 0 ]] || { echo "--- program output"; cat "$output"; }
exit $status
