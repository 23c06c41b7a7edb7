#!/usr/bin/env bash
# Runs the archive window test on a private Xvfb display, with an isolated HOME whose desktop names
# a documents folder.
# Usage: run_archive_window.sh <test program> <talvera test build with the live probe>
set -euo pipefail
test_program=$1 talvera=$2
source "$(dirname "$0")/../window/window_env.sh"
window_live_probe
window_test 240 "$test_program" "$talvera" "$TALVERA_PROBE_DIR" "$HOME/Documents" "$window_output"
