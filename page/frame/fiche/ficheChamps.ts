// The rows the printed sheet repeats, from the rows of the validation columns, in their order.
// Typed rows are printed only when filled; the figures and the coefficient always, "—" when empty,
// the coefficient with a decimal comma.

import { texteCorrection } from '../../workspace/contenuLu'
import type { ResultatHistorique } from '../../domain/validation'
import type { ChampHistorique } from '../../case/validation/champs'
import { coefficientEcrit } from './verdictFiche'

export interface ValeurFiche {
  label: string
  valeur: string
}

function valeur(c: ChampHistorique, corrections: unknown, resultat: ResultatHistorique | undefined): string | null {
  if (c.kind === 'mois') return resultat?.moisTexte ?? '—'
  if (c.kind === 'interruption') return resultat?.interruptionTexte ?? '—'
  const texte = texteCorrection(corrections, c.cle).trim()
  if (c.kind === 'crm') return texte === '' ? '—' : (coefficientEcrit(texte) ?? texte)
  return texte === '' ? null : texte
}

// The printed rows of a group or a history, as stored text, trimmed.
export function lignesFiche(
  corrections: unknown,
  champs: readonly ChampHistorique[],
  resultat?: ResultatHistorique,
): ValeurFiche[] {
  const lignes: ValeurFiche[] = []
  for (const c of champs) {
    const v = valeur(c, corrections, resultat)
    if (v !== null) lignes.push({ label: c.label, valeur: v })
  }
  return lignes
}

// The date and time of printing, as 15/12/2026 à 09:05.
export function horodatage(d: Date): string {
  const deux = (n: number): string => String(n).padStart(2, '0')
  return `${deux(d.getDate())}/${deux(d.getMonth() + 1)}/${d.getFullYear()} à ${deux(d.getHours())}:${deux(d.getMinutes())}`
}

// The name the print dialog proposes for the sheet's file, without extension:
// fiche-810MIA00123-2026-12-15 (letters and digits of the reference only).
export function nomFichierFiche(reference: string, d: Date): string {
  const deux = (n: number): string => String(n).padStart(2, '0')
  const ref = reference.replace(/[^A-Za-z0-9]/g, '').slice(0, 40)
  const jour = `${d.getFullYear()}-${deux(d.getMonth() + 1)}-${deux(d.getDate())}`
  return ref === '' ? `fiche-${jour}` : `fiche-${ref}-${jour}`
}
