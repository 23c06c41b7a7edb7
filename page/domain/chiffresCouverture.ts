// The coverage figures of one history as the broker reads them, in the validation column and under
// the timeline alike: the months counted over the look-back window, the months of the window
// without cover, the final interruption over the whole history, and whether there is anything to
// show. Both places read this one function, so one history never shows two sets of figures.
// Pure; unreadable input gives nothing to show.
//
// API (stable):
//   chiffresCouverture(couverture, periodes, E, filtre, riMois)   ChiffresCouverture

import type { CoverageTotal, FiltreType } from './coverage'
import type { Day } from './days'
import { interruptionFinaleHistorique, type InterruptionFinale } from './finalInterruption'
import type { Periode } from './lignesSaisies'

export interface ChiffresCouverture {
  // Months counted over the window (calcTotalFrise's total).
  mois: number
  // Months of the window left without cover: riMois - mois, never below 0.
  manquants: number
  // From the latest end of cover, capped at E, to E; null without a counted period before E.
  finale: InterruptionFinale | null
  // False when nothing is to show: no month counted and no readable period before E (so also
  // without E), or a window length that is not a positive number. A cover that ended before the
  // window shows: 0 months and the whole window missing.
  affiches: boolean
}

// `couverture`: calcTotalFrise of these periods over the window of riMois months ending on E.
export function chiffresCouverture(
  couverture: CoverageTotal,
  periodes: readonly Periode[],
  effet: Day | null | undefined,
  filtre: FiltreType,
  riMois: number,
): ChiffresCouverture {
  const finale = interruptionFinaleHistorique(periodes, effet, filtre)
  const mois = couverture.total
  // A window length that does not read (stored settings are untrusted) shows nothing.
  const fenetreLue = typeof riMois === 'number' && Number.isFinite(riMois) && riMois > 0
  return {
    mois,
    manquants: fenetreLue ? Math.max(0, riMois - mois) : 0,
    finale,
    affiches: fenetreLue && (mois > 0 || finale !== null),
  }
}
