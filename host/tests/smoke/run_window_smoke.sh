#!/usr/bin/env bash
# Runs the window smoke test on a private Xvfb display with an isolated HOME.
set -euo pipefail
smoke=$1
talvera=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/.local/share
# Software rendering under Xvfb: without this the web view stays blank.
export WEBKIT_DISABLE_COMPOSITING_MODE=1
output=$home/talvera.out
status=0
xvfb-run -a -s "-screen 0 1920x1080x24" "$smoke" "$talvera" "$output" || status=$?
[[ $status -eq 0 ]] || { echo "--- program output"; cat "$output"; }
exit $status
