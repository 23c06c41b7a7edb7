// The year-by-year detail of the lowest coefficient of one history of a validation column, from the
// same inputs as its warning: the licence date, the effective date, the periods and the claims of
// the history. With claims counted it is the detail of the minimum with claims, on the anniversaries
// the warning uses (the certain ones when the declared coefficient is already below that minimum,
// else with the assumed anniversaries too); with none, the claim-free years from the licence.
// Pure; `entrees` as for the validation columns (./validation), read at the door; a licence or
// effective date that does not read gives no detail.

import { type FiltreType } from './coverage'
import { crmSinistresCheck, detailCalculCrm } from './crm'
import { completeYears, isDay } from './days'
import { type DetailCalcul, detailDesAnnees } from './detailCalcul'
import { parseDateFR } from './formats'
import { SEUIL_MOIS_DEFAUT } from './sinistres'
import { AUTO, type CleHistorique, type EntreesValidation, facteursHistorique, MOTO_AUTO, MOTO_MOTO } from './validation'

export type NomHistorique = 'auto' | 'moto'

// The keys and the filter of each history: the car column's one, the moto column's two.
const HISTORIQUES: Readonly<Record<'auto' | 'moto', Readonly<Record<NomHistorique, [CleHistorique, FiltreType]>>>> = {
  auto: { auto: [AUTO, null], moto: [AUTO, null] },
  moto: { auto: [MOTO_AUTO, 'auto'], moto: [MOTO_MOTO, 'moto'] },
}

export function detailHistorique(e: EntreesValidation, colonne: 'auto' | 'moto', nom: NomHistorique): DetailCalcul | null {
  const [cles, filtre] = HISTORIQUES[colonne][nom]
  const { corrections, periodes } = e
  const permis = parseDateFR(corrections[cles.permis])
  const effet = isDay(e.dateEffet) ? e.dateEffet : null
  if (permis === null || effet === null || effet <= permis) return null
  const years = completeYears(permis, effet)
  if (years === 0) return null
  const sinistres = corrections[cles.sinistres]
  const facteurs = facteursHistorique(corrections, cles)
  const crm = corrections[cles.crm]
  const verdict = crmSinistresCheck(crm, permis, effet, periodes, sinistres, filtre, SEUIL_MOIS_DEFAUT, facteurs)
  const hypothese = verdict?.certain !== true
  return (
    detailCalculCrm(permis, effet, periodes, sinistres, filtre, SEUIL_MOIS_DEFAUT, hypothese, facteurs) ??
    detailDesAnnees(permis, years, [], facteurs)
  )
}
