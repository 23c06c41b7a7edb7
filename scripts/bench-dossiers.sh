#!/usr/bin/env bash
# The dossiers panel over 4,000 stored dossiers in the real window (Xvfb): opening it, each
# keystroke of a search, and the archive of about 2,000 of them; in the rendering mode the program
# chooses (without compositing when there is no GPU), then with WebKit's compositing on. Prints medians with min
# and max. Budgets: a keystroke within one frame (16.7 ms), the panel open within 100 ms, the
# archive and removal of 2,000 of 4,000 dossiers within 5 s.
# Usage: scripts/bench-dossiers.sh [build folder]
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
mesurer() {  # mesurer <program|composited> <label>
  (
    export TALVERA_TEST_RENDERING=$1
    source host/tests/window/window_env.sh
    work=$window_work
    run() {  # run <script> <result file>
      cat host/tests/window_probe/page_helpers.js "host/tests/window_probe/$1" > "$work/script.js"
      TALVERA_TEST_PROBE_SCRIPT=$work/script.js TALVERA_TEST_PROBE_OUT=$2 \
        window_run 280 "$build/host/tests/talvera_window_probe" > "$work/log" 2>&1 || { cat "$work/log"; exit 1; }
    }
    run dossiers_plant.js "$work/plant"
    run dossiers_measure.js "$work/out"
    node -e '
      const [fichier, etiquette, plantes] = process.argv.slice(1)
      const r = JSON.parse(require("fs").readFileSync(fichier, "utf8"))
      const stats = (v) => { const s = [...v].sort((a, b) => a - b); return `median ${s[Math.floor(s.length / 2)].toFixed(1)} ms (min ${s[0].toFixed(1)}, max ${s[s.length - 1].toFixed(1)}, n ${s.length})` }
      console.log(`dossiers panel, ${plantes} dossiers, ${etiquette}:`)
      console.log(`  first opening, 3 s after start: ${r.premiere[0].toFixed(1)} ms to the rows, ${r.premiere[1].toFixed(1)} ms to the next frame`)
      console.log(`  opening again: rows ${stats(r.ouvertures.map((o) => o[0]))}; next frame ${stats(r.ouvertures.map((o) => o[1]))}`)
      console.log(`  keystroke: list updated ${stats(r.frappes.map((f) => f[0]))}; next frame ${stats(r.frappes.map((f) => f[1]))}`)
      console.log(`  keystroke changing no result: list updated ${stats(r.inchangees.map((f) => f[0]))}; next frame ${stats(r.inchangees.map((f) => f[1]))}`)
      console.log(`  archive of ${r.avant - r.apres} of ${r.avant}: file offered in ${r.enregistrement.toFixed(0)} ms (${r.taille} characters), ` +
        `read back and removed in ${r.retrait.toFixed(0)} ms; "${r.message}"`)
    ' "$work/out" "$2" "$(cat "$work/plant")"
  )
}
mesurer program "the program's rendering"
mesurer composited "compositing on"
