#!/usr/bin/env bash
# Runs the case view window test on a private Xvfb display with an isolated HOME. The screenshots
# go to the folder given, or to TALVERA_TEST_SHOTS, or to the scratch folder (then removed).
# Usage: run_case_view_window.sh <test program> <talvera test build with the live probe> <desktop entry> [shots]
set -euo pipefail
test_program=$1 talvera=$2 entry=$3
source "$(dirname "$0")/../window/window_env.sh"
shots=${4:-${TALVERA_TEST_SHOTS:-$window_work/shots}}
window_live_probe
mkdir -p "$shots"
window_test 200 "$test_program" "$talvera" "$TALVERA_PROBE_DIR" "$window_output" "$entry" "$shots"
