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
  immat: 80,
  // The note's minimum: it takes whatever room the column has beyond the other cells.
  indicatif: 56,
  clear: 20,
}

// The card's border, around the table.
const BORD_CARTE_PX = 2

// The width the table needs to show every column whole; the plate column is hidden in moto mode.
export function largeurMinTableau(motoMode: boolean): number {
  let total = BORD_CARTE_PX
  for (const [cellule, largeur] of Object.entries(LARGEURS_CELLULES_PX)) {
    if (cellule === 'immat' && motoMode) continue
    total += largeur
  }
  return total
}
