#!/usr/bin/env bash
# Runs the restore kill window test on a private Xvfb display, with an isolated HOME whose desktop
# names a documents folder: kills with many dossiers, then with few.
# Usage: run_restore_kill_window.sh <test program> <talvera test build with the live probe>
# Read: TALVERA_RESTORE_KILLS_MANY, TALVERA_RESTORE_KILLS_FEW (kills with 1,500 and with 10
# dossiers per file; defaults 10 and 6)
set -euo pipefail
test_program=$1 talvera=$2
source "$(dirname "$0")/../window/window_env.sh"
window_live_probe
status=0
for run in "1500 ${TALVERA_RESTORE_KILLS_MANY:-10}" "10 ${TALVERA_RESTORE_KILLS_FEW:-6}"; do
  read -r dossiers kills <<<"$run"
  # A fresh profile for each run.
  rm -rf "$XDG_DATA_HOME"/* "$XDG_CACHE_HOME"/* "$TALVERA_PROBE_DIR"/*
  window_output=$window_work/talvera-$dossiers.out
  window_test --tail 50 480 "$test_program" "$talvera" "$TALVERA_PROBE_DIR" "$HOME/Documents" "$window_output" "$dossiers" "$kills" 400 ||
    status=$?
done
exit $status
