#!/usr/bin/env bash
# The shipped build, whose update address is not configured: updates are off. The page's check
# at start sends no request and logs nothing; a check answers null at once.
# Usage: run_updates_off_window.sh <probe program> <folder of the probe scripts>
set -euo pipefail
program=$1 scripts=$2
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work
fail() { echo "FAIL: $*"; echo "--- program output"; cat "$work/out"; exit 1; }

cat "$scripts/page_helpers.js" "$scripts/updates_off.js" > "$work/script.js"
TALVERA_TEST_PROBE_SCRIPT=$work/script.js TALVERA_TEST_PROBE_OUT=$work/result \
  window_run 90 "$program" > "$work/out" 2>&1 || fail "the program ended with status $?"
got=$(cat "$work/result")
[[ $got == '[null,true]' ]] || fail "expected [null,true], got $got"
if grep -q '\[maj\]' "$work/out"; then fail "the page logged about updates"; fi
if grep -q 'updater|' "$work/out"; then fail "an update command failed"; fi
echo "ok   updates off: the check at start logs nothing, a check answers null at once"
