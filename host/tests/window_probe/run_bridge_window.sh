#!/usr/bin/env bash
# The page's bridge in the real window: a command whose arguments nest far too deep is refused
# with its reason, never left without an answer; one within the limit reaches the host.
# Usage: run_bridge_window.sh <probe program> <folder of the probe scripts>
set -euo pipefail
program=$1 scripts=$2
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work

window_probe 90 "$program" "$work/result" "$scripts/page_helpers.js" "$scripts/bridge_depth.js"
refus='refused: plugin:resources|close refused: the arguments are nested deeper than 32 levels'
window_expect "$work/result" "[\"$refus\",\"$refus\",\"$refus\",\"reached the host\"]"
echo "ok   arguments nested 100,000, 1,000 and 33 deep are refused with the reason; 30 deep reach the host"
