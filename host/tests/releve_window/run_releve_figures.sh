#!/usr/bin/env bash
# Runs the figures of the relevé reader on a private Xvfb display, with an isolated HOME whose
# documents folder (where the file picker opens) holds just the two RIs.
# Usage: run_releve_figures.sh <test program> <talvera test build with the live probe> <rounds> <PDF>...
set -euo pipefail
test_program=$1 talvera=$2 rounds=$3
shift 3
source "$(dirname "$0")/../window/window_env.sh"
cp "$@" "$HOME/Documents/"
export TALVERA_PROBE_DIR=$window_work/probe
mkdir -p "$TALVERA_PROBE_DIR"
output=$window_work/talvera.out
status=0
window_run 280 "$test_program" "$talvera" "$TALVERA_PROBE_DIR" "$output" "$rounds" || status=$?
[[ $status -eq 0 ]] || { echo "--- program output"; cat "$output"; }
exit $status
