#!/usr/bin/env bash
# Runs the case view window test on a private Xvfb display with an isolated HOME. The screenshots
# go to the folder given, or to TALVERA_TEST_SHOTS, or to the scratch folder (then removed).
# Usage: run_case_view_window.sh <test program> <talvera test build with the live probe> <desktop entry> [shots]
set -euo pipefail
test_program=$1 talvera=$2 entry=$3
source "$(dirname "$0")/../window/window_env.sh"
shots=${4:-${TALVERA_TEST_SHOTS:-$window_work/shots}}
export TALVERA_PROBE_DIR=$window_work/probe
mkdir -p "$TALVERA_PROBE_DIR" "$shots"
output=$window_work/talvera.out
status=0
window_run 200 "$test_program" "$talvera" "$TALVERA_PROBE_DIR" "$output" "$entry" "$shots" || status=$?
[[ $status -eq 0 ]] || { echo "--- program output"; cat "$output"; }
exit $status
