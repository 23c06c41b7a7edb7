#!/usr/bin/env bash
# The timeline in the real window, at pixel ratios 1 and 2, in WebKit's default (composited)
# rendering mode as on a broker's desktop: the strips paint at the window's ratio and the embedded
# face loads there as in Chromium.
# Usage: run_frise_window.sh <probe program> <folder of the probe scripts>
set -euo pipefail
program=$1 scripts=$2
# Room for the window at a pixel ratio of 2.
TALVERA_TEST_SCREEN=3840x2160x24
TALVERA_TEST_RENDERING=composited
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work

for ratio in 1 2; do
  rm -rf "$XDG_DATA_HOME"
  GDK_SCALE=$ratio TALVERA_TEST_PROBE_START_SCRIPT=$scripts/frise_start.js \
    window_probe 90 "$program" "$work/result" "$scripts/page_helpers.js" "$scripts/frise_window.js"
  window_expect "$work/result" "[$ratio,[true,true,true],true,[\"loaded\"],\"\\\"Plus Jakarta Sans\\\"\",\"34 mois\"]"
  echo "ok   at a pixel ratio of $ratio the strips paint at size and the embedded face is loaded"
done
