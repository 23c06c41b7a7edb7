// The final interruption of a history: how long cover has stopped right up to the effective date,
// looking at the whole history rather than at a look-back window. A window only sees gaps inside it,
// so a history whose last period ended before the window started would show no interruption at all;
// this helper measures from the last end wherever it lies. Pure; unreadable input gives nothing.
//
// API (stable):
//   interruptionFinaleHistorique(periodes, E, filtre)   { debut, fin, mois, jours } or null

import { diffMoisJours, type FiltreType, filtreExclut } from './coverage'
import { type Day, isDay } from './days'
import type { Periode } from './lignesSaisies'
import { joursPeriode } from './sinistres'

export interface InterruptionFinale {
  // Latest end of cover, capped at the effective date.
  debut: Day
  // The effective date.
  fin: Day
  // Length from debut to fin in whole months and remaining days, months counted as diffMoisJours
  // counts them (the day of month kept, clamped to the end of a shorter month).
  mois: number
  jours: number
}

// The final interruption of the periods of one type before the effective date E.
//
// periodes: period rows as read at the door (only `type`, `debut` and `fin` count); filtre: "auto" or
// "moto" keeps only periods of that type, null or undefined keeps all. A period counts when its dates
// read, its end is after its start and it starts before E. The interruption runs from the latest end
// of those periods, capped at E, to E: it has length 0 (debut = fin = E) when cover reaches E.
// Gives null without E or without a counted period.
//
// Whenever a counted period reaches into a look-back window ending on E, the result spans the same
// days as the last gap of calcTotalFrise over that window (or is of length 0 when that total has no
// gap ending on E).
export function interruptionFinaleHistorique(
  periodes: readonly Periode[],
  effet: Day | null | undefined,
  filtre: FiltreType,
): InterruptionFinale | null {
  if (!isDay(effet)) return null
  let derniereFin: Day | null = null
  for (const periode of periodes) {
    if (filtreExclut(filtre, periode)) continue
    const span = joursPeriode(periode)
    if (span === null || span.debut >= effet) continue
    const fin = Math.min(span.fin, effet)
    if (derniereFin === null || fin > derniereFin) derniereFin = fin
  }
  if (derniereFin === null) return null
  const { mois, jours } = diffMoisJours(derniereFin, effet)
  return { debut: derniereFin, fin: effet, mois, jours }
}
