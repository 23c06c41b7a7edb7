#!/usr/bin/env bash
# The page's bridge in the real window: a command whose arguments nest far too deep is refused
# with its reason, never left without an answer; one within the limit reaches the host.
# Usage: run_bridge_window.sh <probe program> <folder of the probe scripts>
set -euo pipefail
program=$1 scripts=$2
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work

cat "$scripts/page_helpers.js" "$scripts/bridge_depth.js" > "$work/script.js"
TALVERA_TEST_PROBE_SCRIPT=$work/script.js TALVERA_TEST_PROBE_OUT=$work/result \
  window_run 90 "$program" > "$work/out" 2>&1 \
  || { echo "FAIL: the program ended with status $?"; cat "$work/out"; exit 1; }
refus='refused: plugin:resources|close refused: the arguments are nested deeper than 32 levels'
expected="[\"$refus\",\"$refus\",\"$refus\",\"reached the host\"]"
got=$(cat "$work/result")
[[ $got == "$expected" ]] || { echo "FAIL: expected $expected"; echo "      got      $got"; cat "$work/out"; exit 1; }
echo "ok   arguments nested 100,000, 1,000 and 33 deep are refused with the reason; 30 deep reach the host"
