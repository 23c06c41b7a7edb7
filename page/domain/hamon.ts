// The effective date of a contract moved under the Hamon law: the sending date plus a delay in
// whole calendar days. Day arithmetic only, so a clock change between the two dates moves nothing.
//
// API (stable):
//   dateEffetHamon(texte, jours)   the day, or null when the trimmed text is no date (see parseDateFR)
//   etatChampHamon(texte)          "valid" for a date, "error" for other text, "none" for blank text

import { type Day, isDay } from './days'
import { parseDateFR } from './formats'

export type EtatChamp = 'none' | 'valid' | 'error'

export function dateEffetHamon(texte: unknown, jours: number): Day | null {
  const envoi = parseDateFR(typeof texte === 'string' ? texte.trim() : null)
  if (envoi === null || !Number.isInteger(jours)) return null
  const effet = envoi + jours
  return isDay(effet) ? effet : null
}

export function etatChampHamon(texte: unknown): EtatChamp {
  const propre = typeof texte === 'string' ? texte.trim() : ''
  if (propre === '') return 'none'
  return parseDateFR(propre) === null ? 'error' : 'valid'
}
