#!/usr/bin/env bash
# Runs the single-instance test on a private Xvfb display with an isolated HOME.
# Usage: run_single_instance.sh <test program> <talvera test build with the live probe>
set -euo pipefail
test_program=$1 talvera=$2
source "$(dirname "$0")/../window/window_env.sh"
window_live_probe
status=0
window_run 200 "$test_program" "$talvera" "$window_work" || status=$?
if [[ $status -ne 0 ]]; then
  for out in "$window_work"/*.out; do echo "--- $(basename "$out")"; cat "$out"; done
fi
exit $status
