#!/usr/bin/env bash
# The printed sheet in the real window, in both of WebKit's rendering modes: the program's default
# (it chooses as for a broker, without compositing under Xvfb) and composited, as on a desktop with
# a GPU. "Imprimer la fiche" goes through the window's print handler, which proposes
# fiche-<reference>-<date>.pdf in the documents folder (the test build prints there, where the
# product opens the print dialog). The PDF holds at its top the verdict of each history and the
# brokerage set in the settings, then the figures, the coefficient with a decimal comma and its
# detail, and at its foot the date, the brokerage and room to sign; its text reads back with its
# word spaces, also in the order it is drawn; its strip is an image in the strip's colours at one
# resolution across and down, with labels of 7 pt at least; no system font file is embedded and
# one page weighs less than 300 KB; an ordinary case (20 periods, 10 claims) and an ordinary moto
# case print on one page, the largest on two.
# Usage: run_fiche_window.sh <probe program> <folder of the probe scripts>
set -euo pipefail
program=$1 scripts=$2
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work

cat "$scripts/page_helpers.js" "$scripts/fiche_print.js" > "$work/script.js"
jour=$(date +%F)

for mode in program composited; do
  case $mode in
    program) unset WEBKIT_DISABLE_COMPOSITING_MODE ;;
    composited) export WEBKIT_DISABLE_COMPOSITING_MODE=0 ;;
  esac
  rm -rf "$HOME/Documents"/fiche-*.pdf "$HOME/.local/share/webkitgtk"
  TALVERA_TEST_PROBE_SCRIPT=$work/script.js TALVERA_TEST_PROBE_OUT=$work/screen.json TALVERA_TEST_PROBE_PRINT=1 \
    window_run 150 "$program" > "$work/out" 2>&1 \
    || { echo "FAIL ($mode): the program ended with status $?"; cat "$work/out"; exit 1; }
  fiches=()
  for ref in 810MIA777 810MIA778 810MIA779 810MIA780; do
    fiche=$HOME/Documents/fiche-$ref-$jour.pdf
    [[ -s $fiche ]] || { echo "FAIL ($mode): no $fiche"; ls -la "$HOME/Documents"; cat "$work/screen.json" "$work/out"; exit 1; }
    fiches+=("$fiche")
  done
  [[ -n ${FICHE_GARDER:-} ]] && cp "${fiches[@]}" "$FICHE_GARDER/"
  premiere=${fiches[0]} ordinaire=${fiches[1]} moto=${fiches[3]}
  pdftotext -enc UTF-8 "$premiere" "$work/fiche.txt"
  pdftotext -raw -enc UTF-8 "$premiere" "$work/fiche-brut.txt"
  pdftotext -raw -enc UTF-8 "$moto" "$work/moto-brut.txt"
  pdffonts "$premiere" > "$work/polices"
  pdfimages -list "$premiere" > "$work/images"
  rm -f "$work"/bande-*
  pdfimages "$premiere" "$work/bande"
  for f in "${fiches[@]}"; do pdfinfo "$f" | sed -n 's/^Pages: *//p'; done > "$work/pages"

  node - "$work" "$mode" "$(stat -c %s "$premiere")" "$(stat -c %s "$ordinaire")" <<'JS'
const fs = require('node:fs')
const path = require('node:path')
const [work, mode, taille, tailleOrdinaire] = process.argv.slice(2)
const lire = (nom) => fs.readFileSync(path.join(work, nom), 'utf8')
const espaces = (t) => t.replace(/\s+/g, ' ').trim()
const ecran = JSON.parse(lire('screen.json'))
const texte = espaces(lire('fiche.txt'))
const brut = espaces(lire('fiche-brut.txt'))
const motoBrut = espaces(lire('moto-brut.txt'))
const fautes = []

// The brokerage and the verdict at the top, the warning word for word with the minimum, the
// figures, the coefficient with a decimal comma and its detail, and the foot.
const attendus = ['Fiche de validation des antécédents', 'Cabinet Martin', 'ORIAS n° 07 012 345', '3 place du Marché, 69002 Lyon',
  'Tél. 04 78 00 00 00', '810MIA777', 'Martin Léa', ...ecran.figures, ...ecran.alertes.map((a) => `Alerte ${espaces(a)}`),
  'Minimum atteignable : 0,75', 'CRM déclaré : 0,57', 'Relevé vérifié <b>par</b> téléphone.', 'Détail du calcul', '10 15/03/2024',
  'Mat 100% 10/07/2022', '× 1,25 0,75', 'Coefficient minimum atteignable : 0,75 (10 ans pleins de permis)',
  'Établie le', 'par Cabinet Martin', 'Signature et cachet']
const manquants = attendus.filter((a) => !texte.includes(a))
if (ecran.figures.length !== 2 || ecran.alertes.length !== 1 || manquants.length > 0) fautes.push(`missing ${JSON.stringify(manquants)}`)
if (texte.includes('0.57')) fautes.push('a coefficient with a decimal point')
const ordre = ['Cabinet Martin', 'Alerte', 'Immatriculation', 'Détail du calcul', 'Signature et cachet'].map((a) => texte.indexOf(a))
if (ordre.some((n, i) => i > 0 && n <= ordre[i - 1])) fautes.push(`order of the head, verdict, fields, detail and foot ${ordre}`)

// Word spaces in the text as drawn, not only where the reader guesses them from the gaps.
const mots = ['Fiche de validation des antécédents', 'Imprimée le', 'Talvera Portable', 'RI MAAF', 'Martin Léa', 'CRM déclaré 0,57 incohérent']
const colles = mots.filter((m) => !brut.includes(m))
if (colles.length > 0) fautes.push(`words run together ${JSON.stringify(colles)}`)
const motsMoto = ['Antécédents cohérents avec le coefficient déclaré (0,64 ; minimum atteignable', 'RI Allianz', 'Petit Jean']
const collesMoto = motsMoto.filter((m) => !motoBrut.includes(m))
if (collesMoto.length > 0) fautes.push(`moto sheet: missing or run together ${JSON.stringify(collesMoto)}`)

// One print asked for each sheet (each went to its own proposed file, checked above).
if (ecran.impressions !== 4) fautes.push(`prints asked ${ecran.impressions}`)

// One page for the first two and for the ordinary moto case, two at most for the largest.
const pages = lire('pages').trim().split('\n').map(Number)
if (pages[0] !== 1 || pages[1] !== 1 || !(pages[2] >= 1 && pages[2] <= 2) || pages[3] !== 1) fautes.push(`pages ${pages}`)

// Size, and no system font file: the faces are drawn glyph by glyph (Type 3) or the symbols font.
if (Number(taille) >= 300 * 1024 || Number(tailleOrdinaire) >= 300 * 1024) fautes.push(`sizes ${taille}, ${tailleOrdinaire} bytes`)
const polices = lire('polices').split('\n').slice(2).filter((l) => l.trim() !== '')
const systeme = polices.filter((l) => !/^\[none\]\s+Type 3/.test(l) && !/\+TalveraSymboles-Regular\s/.test(l))
if (polices.length === 0 || systeme.length > 0) fautes.push(`fonts ${JSON.stringify(systeme)}`)

// One strip image at the same resolution across and down; its labels (8 px drawn at 3.75 pixels
// each, so 30 pixels high) print at 7 pt or more.
const images = lire('images').split('\n').slice(2).map((l) => l.trim().split(/\s+/)).filter((c) => c[2] === 'image')
const [xppi, yppi] = images.length === 1 ? [Number(images[0][12]), Number(images[0][13])] : [0, 0]
if (images.length !== 1 || Math.abs(xppi - yppi) > 0.02 * xppi || (30 / yppi) * 72 < 7) fautes.push(`strip ${JSON.stringify(images)}`)

// Its pixels: the strip's colour over a good part of it, and more than one colour.
const ppm = fs.readFileSync(path.join(work, 'bande-000.ppm'))
const entete = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.subarray(0, 40).toString('latin1'))
const couleur = (/rgb\((\d+), (\d+), (\d+)\)/.exec(ecran.couleur) ?? []).slice(1).map(Number)
if (!entete || couleur.length !== 3) fautes.push(`strip picture ${ppm.subarray(0, 20)} colour ${ecran.couleur}`)
else {
  const pixels = ppm.subarray(entete[0].length)
  const teintes = new Set()
  let proches = 0
  const n = pixels.length / 3
  for (let i = 0; i < pixels.length; i += 3) {
    const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]]
    teintes.add(`${r >> 5},${g >> 5},${b >> 5}`)
    if (Math.abs(r - couleur[0]) + Math.abs(g - couleur[1]) + Math.abs(b - couleur[2]) < 30) proches++
  }
  if (proches < 0.05 * n || teintes.size < 4) fautes.push(`strip pixels: ${proches} of ${n} in ${ecran.couleur}, ${teintes.size} colours`)
}

if (fautes.length > 0) {
  console.log(`FAIL (${mode}): ${fautes.join('\n      ')}\n${brut}`)
  process.exit(1)
}
console.log(`${mode}: sizes ${taille} and ${tailleOrdinaire} bytes, pages ${pages}, strip ${xppi} x ${yppi} ppi`)
JS
done
echo "ok   the sheet printed in both rendering modes to fiche-<reference>-<date>.pdf in the documents folder holds the brokerage, the verdict, the screen's figures, warning and detail, a strip in its colours and labels of 7 pt, and the signature foot, in one light page whose text keeps its word spaces; an ordinary moto case on one page"
