#!/usr/bin/env bash
# Runs the backup window test on a private Xvfb display, with an isolated HOME whose desktop names
# a documents folder.
# Usage: run_backup_window.sh <test program> <talvera test build with the live probe>
set -euo pipefail
test_program=$1 talvera=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Documents" "$home/.config" "$home/probe"
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' > "$home/.config/user-dirs.dirs"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export TALVERA_PROBE_DIR=$home/probe
# Software rendering under Xvfb (a blank view otherwise); no accessibility bus, no desktop settings
# service, and the GTK dialogs rather than a desktop portal.
export WEBKIT_DISABLE_COMPOSITING_MODE=1 NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
unset GTK_USE_PORTAL
output=$home/talvera.out
status=0
timeout 240 xvfb-run -a -s "-screen 0 1920x1080x24" "$test_program" "$talvera" "$home/probe" "$home/Documents" \
  "$output" || status=$?
[[ $status -eq 0 ]] || { echo "--- program output"; cat "$output"; }
exit $status
