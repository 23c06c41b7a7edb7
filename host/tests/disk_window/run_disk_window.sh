#!/usr/bin/env bash
# Runs the disk window test on a private Xvfb display with an isolated HOME whose profile folder is
# a small file system of its own (a tmpfs, so the test can fill it), unmounted at exit. Needs root
# for the mounts; without them the test is skipped.
# Usage: run_disk_window.sh <test program> <talvera test build with the live probe>
set -euo pipefail
test_program=$1 talvera=$2
source "$(dirname "$0")/../window/window_env.sh"
window_live_probe
profile=$XDG_DATA_HOME/fr.solvik.talvera
mkdir -p "$profile"
if ! mount -t tmpfs -o size=8m,mode=0700 tmpfs "$profile" 2>/dev/null; then
  echo "SKIP: the disk window test mounts file systems and needs root"
  exit 77
fi
window_on_exit umount -l "$profile"
# The test makes the storage folder read-only with a bind mount, which goes first at exit.
window_on_exit "mountpoint -q '$profile/webview/localstorage' && umount -l '$profile/webview/localstorage'"
window_test --tail 40 240 "$test_program" "$talvera" "$TALVERA_PROBE_DIR" "$profile" "$window_output"
