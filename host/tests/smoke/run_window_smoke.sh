#!/usr/bin/env bash
# Runs the window smoke test on a private Xvfb display with an isolated HOME.
set -euo pipefail
smoke=$1
talvera=$2
source "$(dirname "$0")/../window/window_env.sh"
window_test 110 "$smoke" "$talvera" "$window_output"
