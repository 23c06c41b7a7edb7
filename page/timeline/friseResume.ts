// The coverage summary under a block of the timeline: months counted over the window, missing months,
// the gaps shown as badges and the final interruption. Computed once per block, never per plate.
//
// The final interruption comes from the whole readable history (latest end, capped at the effective
// date, to the effective date), the same rule as the loss-of-bonus decision. So a history whose cover
// ended before the window still shows its interruption, where the window alone would see no period.
// The months, missing months and visibility are those of chiffresCouverture, which the validation
// column reads too.

import type { CoverageTotal, FiltreType, Gap } from '../domain/coverage'
import { interruptionFinale } from '../domain/coverage'
import type { Day } from '../domain/days'
import { chiffresCouverture } from '../domain/chiffresCouverture'
import type { Periode } from '../domain/lignesSaisies'

export interface ResumeFrise {
  total: number
  pleins: number
  joursR: number
  // Months granted for the remaining days.
  moisAccordes: number
  manquants: number
  // One badge per gap of the window; when no period reaches the window, the one stretch from the
  // latest end of cover to the effective date.
  badges: Gap[]
  // The final stretch without cover when it is longer than the threshold, else null.
  interruption: Gap | null
  // False when nothing is to show: no month counted and no readable period before the date.
  visible: boolean
}

export interface EntreesResume {
  couverture: CoverageTotal
  periodes: readonly Periode[]
  dateEffet: Day | null | undefined
  filterType: FiltreType
  totalMonths: number
  interruptionMois: number
}

export function resumeFrise(e: EntreesResume): ResumeFrise {
  const { total, pleins, joursR, gaps } = e.couverture
  const chiffres = chiffresCouverture(e.couverture, e.periodes, e.dateEffet, e.filterType, e.totalMonths)
  const historique = chiffres.finale
  const finale = historique !== null && historique.debut < historique.fin ? { debut: historique.debut, fin: historique.fin } : null
  const badges = gaps.length > 0 ? gaps : finale ? [finale] : []
  return {
    total,
    pleins,
    joursR,
    moisAccordes: total - pleins,
    manquants: chiffres.manquants,
    badges,
    interruption: finale ? interruptionFinale([finale], e.dateEffet, e.interruptionMois) : null,
    visible: chiffres.affiches,
  }
}

export function texteReliquat(resume: ResumeFrise, reliquatJours: number): string {
  if (resume.joursR <= 0) return ''
  if (resume.joursR >= reliquatJours) return `${resume.joursR}j reliquat → +${resume.moisAccordes}`
  return `${resume.joursR}j reliquat non comptabilisé`
}

export function estBadgeFinal(badge: Gap, resume: ResumeFrise): boolean {
  return resume.interruption !== null && badge.debut === resume.interruption.debut
}
