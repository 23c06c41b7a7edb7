// Lines of text rebuilt from the positioned pieces of a PDF's text layer, so that tables and
// two-column layouts read in order:
// 1. pieces on one baseline make one visual line, left to right; a wide horizontal gap between two
//    pieces becomes a tab, the cell boundary the reader knows;
// 2. a table row whose cells sit at different heights (cells centred vertically, a cell wrapped
//    over two lines) becomes one line again: a visual line just below another whose cells fill
//    the other's empty columns joins it, and a cell's wrapped text joins the cell above it;
// 3. the wrapped lines of a paragraph are joined into one line;
// 4. a run of rows that are two columns of "label : value" pairs (a two-column certificate) is read
//    column after column.
// Pure and bounded: at most MAX_MORCEAUX pieces are taken per page.

export interface Morceau {
  texte: string
  // PDF user space: x to the right, y upwards; the piece's left end and baseline.
  x: number
  y: number
  largeur: number
  hauteur: number
}

export const MAX_MORCEAUX = 20_000

interface Cellule {
  x: number
  fin: number
  texte: string
}

interface Rangee {
  y: number
  hauteur: number
  cellules: Cellule[]
}

function lignesVisuelles(morceaux: readonly Morceau[]): Array<{ y: number; hauteur: number; morceaux: Morceau[] }> {
  const tries = morceaux
    .filter((m) => typeof m.texte === 'string' && m.texte.trim() !== '' && [m.x, m.y, m.largeur, m.hauteur].every(Number.isFinite))
    .slice(0, MAX_MORCEAUX)
    .sort((a, b) => b.y - a.y || a.x - b.x)
  const out: Array<{ y: number; hauteur: number; morceaux: Morceau[] }> = []
  for (const m of tries) {
    const h = Math.max(m.hauteur, 1)
    const r = out[out.length - 1]
    // Same line: baselines closer than half a line height.
    if (r && Math.abs(r.y - m.y) <= Math.max(r.hauteur, h) * 0.5) {
      r.morceaux.push(m)
      r.hauteur = Math.max(r.hauteur, h)
    } else out.push({ y: m.y, hauteur: h, morceaux: [m] })
  }
  for (const r of out) r.morceaux.sort((a, b) => a.x - b.x)
  return out
}

function cellulesDe(morceaux: readonly Morceau[]): Cellule[] {
  const cellules: Cellule[] = []
  for (const m of morceaux) {
    const h = Math.max(m.hauteur, 1)
    const courante = cellules[cellules.length - 1]
    const ecart = courante ? m.x - courante.fin : Infinity
    if (!courante || ecart > h * 1.2) cellules.push({ x: m.x, fin: m.x + m.largeur, texte: m.texte.trim() })
    else {
      courante.texte += (ecart > h * 0.12 && !courante.texte.endsWith(' ') && !m.texte.startsWith(' ') ? ' ' : '') + m.texte
      courante.fin = Math.max(courante.fin, m.x + m.largeur)
    }
  }
  for (const c of cellules) c.texte = c.texte.replace(/\s+/g, ' ').trim()
  return cellules
}

// A "label : value" line, as a list or a certificate writes them.
const PAIRE = /^[^:]{2,60}\s?:\s?\S/

const chevauche = (a: Cellule, b: Cellule) => a.x < b.fin && b.x < a.fin

function joindreTexte(dessus: string, dessous: string): string {
  return dessus + (dessus.endsWith('-') ? '' : ' ') + dessous
}

// Step 2: visual lines into table rows.
function rangeesDeTableau(lignes: ReturnType<typeof lignesVisuelles>): Rangee[] {
  const out: Rangee[] = []
  for (const l of lignes) {
    const cellules = cellulesDe(l.morceaux)
    const r = out[out.length - 1]
    const proche = r !== undefined && r.y - l.y < Math.max(r.hauteur, l.hauteur) * 1.6
    const plusieurs = r !== undefined && r.cellules.length + cellules.length >= 3
    if (proche && plusieurs && cellules.every((c) => r.cellules.every((d) => !chevauche(c, d)))) {
      // Cells of the same row at another height: they fill the row's empty columns.
      r.cellules = [...r.cellules, ...cellules].sort((a, b) => a.x - b.x)
      r.y = l.y
      continue
    }
    const sous = (c: Cellule) => (r ? r.cellules.findIndex((d) => Math.abs(d.x - c.x) < 3) : -1)
    if (proche && r.cellules.length >= 2 && cellules.length < r.cellules.length && cellules.every((c) => sous(c) >= 0)) {
      // A cell's text wrapped onto the next line (not every cell wraps: a line with as many cells
      // as the row above is the next row).
      for (const c of cellules) {
        const cible = r.cellules[sous(c)]
        cible.texte = joindreTexte(cible.texte, c.texte)
        cible.fin = Math.max(cible.fin, c.fin)
      }
      r.y = l.y
      continue
    }
    out.push({ y: l.y, hauteur: l.hauteur, cellules })
  }
  return out
}

// Step 3: a paragraph's lines. A single-cell line joins the one above when both start at the same
// place, follow at the paragraph's spacing, and its first word would not have fitted at the end of
// the line above (the text's right edge being the furthest end of a single-cell line).
function paragraphes(rangees: Rangee[]): Rangee[] {
  const simples = rangees.filter((r) => r.cellules.length === 1)
  const bord = Math.max(0, ...simples.map((r) => r.cellules[0].fin))
  const out: Rangee[] = []
  for (const r of rangees) {
    const p = out[out.length - 1]
    if (p && p.cellules.length === 1 && r.cellules.length === 1) {
      const [a, b] = [p.cellules[0], r.cellules[0]]
      const h = Math.max(p.hauteur, r.hauteur)
      // The first word of the line below did not fit at the end of the line above.
      const largeurMot = ((b.fin - b.x) / Math.max(b.texte.length, 1)) * ((b.texte.split(' ')[0]?.length ?? 0) + 1)
      const liste = PAIRE.test(a.texte) && PAIRE.test(b.texte)
      if (!liste && Math.abs(a.x - b.x) < 3 && p.y - r.y < h * 1.8 && a.fin + largeurMot >= bord - h * 0.5 && !/[.:]$/.test(a.texte)) {
        a.texte = joindreTexte(a.texte, b.texte)
        a.fin = Math.max(a.fin, b.fin)
        p.y = r.y
        continue
      }
    }
    out.push(r)
  }
  return out
}

// Step 4: the longest run of rows of two "label : value" cells whose right cells start at one place.
function finDeDeuxColonnes(rows: Cellule[][], i: number): number {
  let j = i
  while (j < rows.length && rows[j].length === 2 && PAIRE.test(rows[j][0].texte) && PAIRE.test(rows[j][1].texte) && Math.abs(rows[j][1].x - rows[i][1].x) < 4) j++
  return j
}

export function lignesDePage(morceaux: readonly Morceau[]): string[] {
  const rows = paragraphes(rangeesDeTableau(lignesVisuelles(morceaux))).map((r) => r.cellules)
  const lignes: string[] = []
  let i = 0
  while (i < rows.length) {
    const j = finDeDeuxColonnes(rows, i)
    if (j - i >= 3) {
      // The headings just above the run: one per column ("Souscripteur   Véhicule").
      const titres = i > 0 && rows[i - 1].length === 2 && !PAIRE.test(rows[i - 1][0].texte) ? rows[i - 1].map((c) => c.texte) : null
      if (titres) lignes.pop()
      if (titres) lignes.push(titres[0])
      for (const r of rows.slice(i, j)) lignes.push(r[0].texte)
      if (titres) lignes.push(titres[1])
      for (const r of rows.slice(i, j)) lignes.push(r[1].texte)
      i = j
      continue
    }
    lignes.push(rows[i].map((c) => c.texte).join('\t'))
    i++
  }
  return lignes
}

export function lignesDesPages(pages: ReadonlyArray<readonly Morceau[]>): string[] {
  return pages.flatMap((p, k) => (k === 0 ? lignesDePage(p) : ['', ...lignesDePage(p)]))
}
