#!/usr/bin/env bash
# Runs the relevé window test on a private Xvfb display, with an isolated HOME.
# Usage: run_releve_window.sh <test program> <talvera test build with the live probe> <PDF relevé>
set -euo pipefail
test_program=$1 talvera=$2 releve=$3
source "$(dirname "$0")/../window/window_env.sh"
window_live_probe
window_test 200 "$test_program" "$talvera" "$TALVERA_PROBE_DIR" "$releve" "$window_output"
