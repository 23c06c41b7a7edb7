// Vertical layout of a strip, in CSS pixels from its top, from the rows used by the notes above and
// below the bar and by the claim labels. Rows are 10 px apart; the strip is at least 96 px high.

import type { EtiquetteNote, RangsUtilises } from './friseModel'

export const PAS_RANG = 10
export const HAUTEUR_BARRE = 20
export const HAUTEUR_MIN = 96
export const RAYON_POINT = 3.5

export interface Disposition {
  finNotesDessus: number
  baseAnnees: number
  baseBords: number
  hautBarre: number
  milieuBarre: number
  basBarre: number
  baseEcheances: number
  baseNotesDessous: number
  finNotesDessous: number
  baseSinistres: number
  finContenu: number
  hauteur: number
}

export function disposition(rangs: RangsUtilises): Disposition {
  const finNotesDessus = 3 + PAS_RANG * rangs.notesDessus
  const baseAnnees = finNotesDessus + 9
  const baseBords = baseAnnees + 12
  const hautBarre = baseBords + 8
  const basBarre = hautBarre + HAUTEUR_BARRE
  const baseNotesDessous = basBarre + 30
  const finNotesDessous = baseNotesDessous - 8 + PAS_RANG * rangs.notesDessous
  const baseSinistres = finNotesDessous + 11
  const finContenu = rangs.sinistres > 0 ? baseSinistres - 8 + PAS_RANG * rangs.sinistres : finNotesDessous
  return {
    finNotesDessus,
    baseAnnees,
    baseBords,
    hautBarre,
    milieuBarre: hautBarre + HAUTEUR_BARRE / 2,
    basBarre,
    baseEcheances: basBarre + 16,
    baseNotesDessous,
    finNotesDessous,
    baseSinistres,
    finContenu,
    hauteur: Math.round(Math.max(HAUTEUR_MIN, finContenu + 6)),
  }
}

// Baseline of line j of a note.
export function baseLigneNote(d: Disposition, note: EtiquetteNote, j: number): number {
  const n = note.lignes.length
  if (note.dessus) return d.finNotesDessus - (note.rang + n - 1 - j) * PAS_RANG - 2
  return d.baseNotesDessous + (note.rang + j) * PAS_RANG
}

// Where a note's leader line ends, away from the bar.
export function finLienNote(d: Disposition, note: EtiquetteNote): number {
  return note.dessus ? d.finNotesDessus - PAS_RANG * note.rang : d.baseNotesDessous + PAS_RANG * note.rang - 8
}

export function baseRangSinistre(d: Disposition, rang: number): number {
  return d.baseSinistres + PAS_RANG * rang
}
