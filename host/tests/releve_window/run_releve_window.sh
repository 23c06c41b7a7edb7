#!/usr/bin/env bash
# Runs the relevé window test on a private Xvfb display, with an isolated HOME.
# Usage: run_releve_window.sh <test program> <talvera test build with the live probe> <PDF relevé>
set -euo pipefail
test_program=$1 talvera=$2 releve=$3
source "$(dirname "$0")/../window/window_env.sh"
export TALVERA_PROBE_DIR=$window_work/probe
mkdir -p "$TALVERA_PROBE_DIR"
output=$window_work/talvera.out
status=0
window_run 200 "$test_program" "$talvera" "$TALVERA_PROBE_DIR" "$releve" "$output" || status=$?
[[ $status -eq 0 ]] || { echo "--- program output"; cat "$output"; }
exit $status
