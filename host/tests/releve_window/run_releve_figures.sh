#!/usr/bin/env bash
# Runs the figures of the relevé reader on a private Xvfb display, with an isolated HOME whose
# documents folder (where the file picker opens) holds just the two RIs.
# Usage: run_releve_figures.sh <test program> <talvera test build with the live probe> <rounds> <PDF>...
set -euo pipefail
test_program=$1 talvera=$2 rounds=$3
shift 3
source "$(dirname "$0")/../window/window_env.sh"
cp "$@" "$HOME/Documents/"
window_live_probe
window_test 280 "$test_program" "$talvera" "$TALVERA_PROBE_DIR" "$window_output" "$rounds"
