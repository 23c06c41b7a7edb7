#!/usr/bin/env bash
# Dossier capacity of the window's local storage: realistic dossiers in the real window (Xvfb).
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
source host/tests/window/window_env.sh
work=$window_work
cat host/tests/window_probe/page_helpers.js host/tests/window_probe/storage_capacity.js > "$work/script.js"
TALVERA_TEST_PROBE_SCRIPT=$work/script.js TALVERA_TEST_PROBE_OUT=$work/out \
  window_run 300 "$build/host/tests/talvera_window_probe" >/dev/null 2>&1
node -e '
  const [[n20, b20], [n6, b6]] = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"))
  console.log(`storage capacity in the window: ${n6} dossiers as saved now (${b6} bytes each), ` +
    `${n20} as earlier versions saved them with 20 rows (${b20} bytes each) (goal: at least 2000)`)
' "$work/out"
