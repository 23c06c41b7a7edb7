#!/usr/bin/env bash
# The printed sheet in the real window: "Imprimer la fiche" goes through WebKitGTK's print operation
# (to a file in the test build, where the product opens the print dialog), and the PDF holds the
# reference, the figures and the warning of the validation column, on one page.
# Usage: run_fiche_window.sh <probe program> <folder of the probe scripts>
set -euo pipefail
program=$1 scripts=$2
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work

cat "$scripts/page_helpers.js" "$scripts/fiche_print.js" > "$work/script.js"
TALVERA_TEST_PROBE_SCRIPT=$work/script.js TALVERA_TEST_PROBE_OUT=$work/screen.json TALVERA_TEST_PROBE_PDF=$work/fiche.pdf \
  window_run 90 "$program" > "$work/out" 2>&1 \
  || { echo "FAIL: the program ended with status $?"; cat "$work/out"; exit 1; }
[[ -s $work/fiche.pdf ]] || { echo "FAIL: no PDF printed"; cat "$work/screen.json" "$work/out"; exit 1; }
pdftotext -enc UTF-8 "$work/fiche.pdf" "$work/fiche.txt"
pages=$(pdfinfo "$work/fiche.pdf" | sed -n 's/^Pages: *//p')

node - "$work/screen.json" "$work/fiche.txt" "$pages" <<'JS'
const fs = require('node:fs')
const [ecranFichier, texteFichier, pages] = process.argv.slice(2)
const espaces = (t) => t.replace(/\s+/g, ' ').trim()
const ecran = JSON.parse(fs.readFileSync(ecranFichier, 'utf8'))
const texte = espaces(fs.readFileSync(texteFichier, 'utf8'))
const attendus = ['Fiche de validation des antécédents', '810MIA777', 'Martin Léa', ...ecran.figures,
  ...ecran.alertes.map((a) => `Alerte ${espaces(a)}`), 'Relevé vérifié <b>par</b> téléphone.']
const manquants = attendus.filter((a) => !texte.includes(a))
if (ecran.figures.length !== 2 || ecran.alertes.length !== 1 || manquants.length > 0 || pages !== '1') {
  console.log(`FAIL: pages ${pages}, missing ${JSON.stringify(manquants)}\n${texte}`)
  process.exit(1)
}
JS
echo "ok   the sheet printed in the window through WebKitGTK's print operation holds the screen's figures and warning, on one page"
