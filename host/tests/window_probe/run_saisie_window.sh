#!/usr/bin/env bash
# Safe input in the real window: a pasted date drops its spaces, dialogs hold focus and close on
# Escape, a deleted claim comes back from the undo toast.
# Usage: run_saisie_window.sh <probe program> <folder of the probe scripts>
set -euo pipefail
program=$1 scripts=$2
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work
window_probe 90 "$program" "$work/result" "$scripts/page_helpers.js" "$scripts/saisie_sure.js"
window_expect "$work/result" '[["01/06/2024",false],[true,true],"01/09/2024",[true,true,true],[true,1,true]]'
echo "ok   pasted dates, dialog focus and the undo toast behave in WebKitGTK as in Chromium"
