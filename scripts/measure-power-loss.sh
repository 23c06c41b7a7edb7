#!/usr/bin/env bash
# Power-loss measurement in the real window (not part of make test): a broker types into a
# referenced case and into a new case while the whole process tree is killed with SIGKILL at
# random moments; after each restart the stored text tells which edits shown as saved were lost,
# and how long after they were shown.
# Usage: scripts/measure-power-loss.sh [kills] [build folder]   (default 60 kills, build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-60}
build=${2:-$root/build}
program=$build/host/tests/talvera_backup_window
[[ -x $program ]] || { echo "build $program first (make build)"; exit 1; }
source "$root/host/tests/window/window_env.sh"
export TALVERA_PROBE_DIR=$window_work/probe
mkdir -p "$TALVERA_PROBE_DIR"
python3 "$root/scripts/measure_power_loss.py" "$program" "$TALVERA_PROBE_DIR" "$kills" "$window_work"
