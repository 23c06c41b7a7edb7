// The lowest coefficient a history allows, shown beside the declared one whatever that one is:
// the minimum with the claims taken at their anniversaries when there are any, else the minimum
// for the whole years of licence at the effective date; and, when a claim that no period covers
// would raise it once counted at an assumed anniversary, that higher minimum with the claims' dates
// (the figure the amber warning gives). Pure; nothing when the licence date or the effective date
// does not read, or the effective date is not after the licence.
//
// API (stable):
//   minimumAuto(entrees)    the car column's minimum, or null
//   minimumMoto(entrees)    { auto, moto }, each as above, of the moto column
//   texteMinimum(minimum)   "0,60 — 0,72 si le sinistre du 10/10/2023 est pris en compte", or "—"
// `entrees` as for the validation columns (./validation).

import { fmtCoefLu } from './coefficient'
import { type FiltreType } from './coverage'
import { crmMinAvecSinistres, crmMinPourAnnees } from './crm'
import { completeYears, type Day, isDay } from './days'
import { formatDateFR, parseDateFR } from './formats'
import { SEUIL_MOIS_DEFAUT } from './sinistres'
import { AUTO, type CleHistorique, type EntreesValidation, facteursHistorique, MOTO_AUTO, MOTO_MOTO } from './validation'

export interface MinimumAtteignable {
  minCrm: number
  // The minimum with the claims no period covers counted too, when it is higher, and their dates.
  siPrisEnCompte: { minCrm: number; dates: Day[] } | null
}

function minimum(e: EntreesValidation, cles: CleHistorique, filtre: FiltreType): MinimumAtteignable | null {
  const { corrections, periodes } = e
  const permis = parseDateFR(corrections[cles.permis])
  const effet: Day | null = isDay(e.dateEffet) ? e.dateEffet : null
  if (permis === null || effet === null || effet <= permis) return null
  const facteurs = facteursHistorique(corrections, cles)
  const sinistres = corrections[cles.sinistres]
  const calcul = (hypothese: boolean) =>
    crmMinAvecSinistres(permis, effet, periodes, sinistres, filtre, SEUIL_MOIS_DEFAUT, hypothese, facteurs)
  const certain = calcul(false)
  const minCrm = certain ? certain.minCrm : crmMinPourAnnees(completeYears(permis, effet), facteurs)
  const suppose = calcul(true)
  const siPrisEnCompte =
    suppose && suppose.minCrm > minCrm + 1e-9
      ? {
          minCrm: suppose.minCrm,
          dates: suppose.impacts.filter((i) => i.sourceEcheance === 'permis-hors-periode').map((i) => i.date),
        }
      : null
  return { minCrm, siPrisEnCompte }
}

export function minimumAuto(entrees: EntreesValidation): MinimumAtteignable | null {
  return minimum(entrees, AUTO, null)
}

export function minimumMoto(entrees: EntreesValidation): { auto: MinimumAtteignable | null; moto: MinimumAtteignable | null } {
  return { auto: minimum(entrees, MOTO_AUTO, 'auto'), moto: minimum(entrees, MOTO_MOTO, 'moto') }
}

function lesDates(dates: readonly Day[]): string {
  const textes = dates.map((d) => `du ${formatDateFR(d)}`)
  if (textes.length <= 1) return `le sinistre ${textes[0] ?? ''}`.trim()
  return `les sinistres ${textes.slice(0, -1).join(', ')} et ${textes[textes.length - 1]}`
}

export function texteMinimum(m: MinimumAtteignable | null | undefined): string {
  if (!m) return '—'
  const base = fmtCoefLu(m.minCrm)
  if (!m.siPrisEnCompte) return base
  const { minCrm, dates } = m.siPrisEnCompte
  const verbe = dates.length > 1 ? 'sont pris en compte' : 'est pris en compte'
  return `${base} — ${fmtCoefLu(minCrm)} si ${lesDates(dates)} ${verbe}`
}
