#!/usr/bin/env bash
# Runs the start-refusal test on a private Xvfb display with an isolated HOME. The read-only
# profile is a read-only tmpfs mounted for the test (when this user may mount one).
# Usage: run_start_refusal.sh <test program> <talvera>
set -euo pipefail
test_program=$1 talvera=$2
source "$(dirname "$0")/../window/window_env.sh"
read_only=$window_work/read-only/fr.solvik.talvera
mkdir -p "$read_only"
extra=()
if mount -t tmpfs -o ro,size=64k,mode=0700 tmpfs "$read_only" 2>/dev/null; then
  window_on_exit 'umount "$read_only"'
  extra=("$read_only")
fi
status=0
window_run 150 "$test_program" "$talvera" "$window_work" "${extra[@]}" || status=$?
if [[ $status -ne 0 ]]; then
  for out in "$window_work"/*.out; do echo "--- $(basename "$out")"; cat "$out"; done
fi
exit $status
