// The periods table's cell widths, in pixels, sized so that a full date, a month count, an
// anniversary and a plate each show whole in the table's font; the note takes the rest, down to
// its own minimum. The panel keeps the table column at least this wide until the broker resizes it.

export type CelluleTableau = 'num' | 'type' | 'debut' | 'fin' | 'mois' | 'echeance' | 'immat' | 'indicatif' | 'clear'

export const LARGEURS_CELLULES_PX: Readonly<Record<CelluleTableau, number>> = {
  num: 20,
  type: 46,
  debut: 84,
  fin: 84,
  mois: 44,
  echeance: 70,
  immat: 88,
  // The note's least room at the window's minimum size; it takes whatever the column has beyond
  // the other cells.
  indicatif: 56,
  clear: 20,
}

// The card's border, around the table.
const BORD_CARTE_PX = 2

// The note's room grows with the window, from its least at the minimum window width up to a
// whole note of 20 characters at the start width.
const NOTE_PLEINE_PX = 150
const LARGEUR_FENETRE_MIN_PX = 1050

// The width the table needs to show every column whole; the plate column is hidden in moto mode.
export function largeurMinTableau(motoMode: boolean): number {
  let total = BORD_CARTE_PX
  for (const [cellule, largeur] of Object.entries(LARGEURS_CELLULES_PX)) {
    if (cellule === 'immat' && motoMode) continue
    total += largeur
  }
  return total
}

// The same as a CSS length, the note's room following the window's width.
export function largeurMinTableauCss(motoMode: boolean): string {
  const fixe = largeurMinTableau(motoMode) - LARGEURS_CELLULES_PX.indicatif
  const note = LARGEURS_CELLULES_PX.indicatif
  return `calc(${fixe}px + clamp(${note}px, 100vw - ${LARGEUR_FENETRE_MIN_PX - note}px, ${NOTE_PLEINE_PX}px))`
}
