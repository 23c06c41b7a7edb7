import type { Day } from './days'

// A responsible claim as the coefficient counts it: the anniversary where it takes effect, where
// that anniversary comes from, and the factor it applies. Built by ./crm, read year by year by
// ./detailCalcul and worded by ./vigils.

export type SourceEcheance = 'periode' | 'permis' | 'permis-hors-periode'

export interface Impact {
  type: string
  date: Day
  echeance: Day
  sourceEcheance: SourceEcheance
  // The anniversary a year before, when the claim came less than T months before it and so waited
  // for this one; null when it counts at the first anniversary after it.
  echeanceManquee: Day | null
  annee: number
  resp: '50%' | '100%'
  facteur: number
}
