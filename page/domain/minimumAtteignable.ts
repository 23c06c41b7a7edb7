// The lowest coefficient a history allows, shown beside the declared one whatever that one is:
// the minimum with the claims taken at their anniversaries when there are any, else the minimum
// for the whole years of licence at the effective date. Pure; nothing when the licence date or the
// effective date does not read, or the effective date is not after the licence.
//
// API (stable):
//   minimumAuto(entrees)    the car column's minimum, or null
//   minimumMoto(entrees)    { auto, moto }, each as above, of the moto column
// `entrees` as for the validation columns (./validation).

import { type FiltreType } from './coverage'
import { crmMinAvecSinistres, crmMinPourAnnees } from './crm'
import { completeYears, type Day, isDay } from './days'
import { parseDateFR } from './formats'
import { champTexte, estObjet, listeDObjets } from './lecture'
import type { EntreesValidation } from './validation'

interface ClesMinimum {
  permis: string
  sinistres: string
}

const AUTO: ClesMinimum = { permis: 'date_permis', sinistres: 'sinistres_saisis' }
const MOTO_AUTO: ClesMinimum = { permis: 'date_permis_auto', sinistres: 'sinistres_saisis' }
const MOTO_MOTO: ClesMinimum = { permis: 'date_permis_moto', sinistres: 'sinistres_saisis_moto' }

function minimum(e: EntreesValidation, cles: ClesMinimum, filtre: FiltreType): number | null {
  const corrections = estObjet(e.corrections) ? e.corrections : {}
  const permis = parseDateFR(champTexte(corrections, cles.permis))
  const effet: Day | null = isDay(e.dateEffet) ? e.dateEffet : null
  if (permis === null || effet === null || effet <= permis) return null
  const avecSinistres = crmMinAvecSinistres(
    permis,
    effet,
    listeDObjets(e.periodes),
    listeDObjets(corrections[cles.sinistres]),
    filtre,
  )
  return avecSinistres ? avecSinistres.minCrm : crmMinPourAnnees(completeYears(permis, effet))
}

export function minimumAuto(entrees: EntreesValidation): number | null {
  return minimum(entrees, AUTO, null)
}

export function minimumMoto(entrees: EntreesValidation): { auto: number | null; moto: number | null } {
  return { auto: minimum(entrees, MOTO_AUTO, 'auto'), moto: minimum(entrees, MOTO_MOTO, 'moto') }
}
