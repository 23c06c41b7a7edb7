#!/usr/bin/env bash
# The shipped build, whose update address is not configured: updates are off. The page's check
# at start sends no request and logs nothing; a check answers null at once.
# Usage: run_updates_off_window.sh <probe program> <folder of the probe scripts>
set -euo pipefail
program=$1 scripts=$2
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work
fail() { echo "FAIL: $*"; echo "--- program output"; cat "$window_output"; exit 1; }

window_probe 90 "$program" "$work/result" "$scripts/page_helpers.js" "$scripts/updates_off.js"
window_expect "$work/result" '[null,true]'
if grep -q '\[maj\]' "$window_output"; then fail "the page logged about updates"; fi
if grep -q 'updater|' "$window_output"; then fail "an update command failed"; fi
echo "ok   updates off: the check at start logs nothing, a check answers null at once"
