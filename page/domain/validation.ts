// The validation columns' figures and coefficient warning, assembled from a workspace's corrections,
// periods and effective date and the configured thresholds. One function per column kind: the car
// column has one history over all periods; the moto column has a car history over "auto" periods and
// a motorcycle history over "moto" periods, each with its own licence date, coefficient and claims.
// Pure; stored values come read at the door (./correctionsLues, ./lignesSaisies), so damaged data
// gives no figure or no warning rather than failing.
//
// API (stable):
//   validationAuto(entrees)    { moisTexte, interruptionTexte, vigil } of the car column
//   validationMoto(entrees)    { auto, moto }, each as above, of the moto column
// `entrees`: corrections and periods as read at the door, the effective date, and the thresholds
// (look-back months of the column kind, interruption months, reliquat days).

import { chiffresCouverture } from './chiffresCouverture'
import { FACTEURS_STANDARD, type FacteursCrm, facteursPourUsage } from './coefficient'
import type { CorrectionsLues, ListeSinistres, TexteCorrection } from './correctionsLues'
import { SEUIL_MOIS_DEFAUT } from './sinistres'
import { calcTotalFrise, type FiltreType, type Gap } from './coverage'
import {
  crmGuardVigil,
  crmSinistresVigil,
  fusionnerVigils,
  perteBonusVigil,
  sinistreNonImpacteVigil,
  type Vigil,
} from './vigils'
import { type Day, isDay } from './days'
import { interruptionFinaleHistorique } from './finalInterruption'
import { formatDateFR, parseDateFR } from './formats'
import type { Periode } from './lignesSaisies'
import { alertesRelevesLus, releveDuCoefficient } from './releve/alertesReleve'
import { nomReleve } from './releve/relevesLus'

export interface EntreesValidation {
  // The workspace's `corrections`, read at the door (correctionsLues).
  corrections: CorrectionsLues
  // The case's period rows in normal form (read at the door, lignesSaisies.ts).
  periodes: readonly Periode[]
  dateEffet: Day | null | undefined
  // Look-back months of the column kind (talveraRiMois.auto or .moto).
  riMois: number
  // talveraFrise.interruptionMois and talveraFrise.reliquatJours.
  interruptionMois: number
  reliquatJours: number
}

export interface ResultatHistorique {
  // "35 mois", "0 mois" for a cover that ended before the window, or null (no effective date, or no
  // readable period before it): shown as "—".
  moisTexte: string | null
  // "Aucune", "1 mois", or null as above.
  interruptionTexte: string | null
  // The merged warning on the declared coefficient, or null.
  vigil: Vigil | null
}

export interface ResultatMoto {
  auto: ResultatHistorique
  moto: ResultatHistorique
}

// The correction keys and label of one history.
// `usage`: the key of the vehicle's usage that chooses the set of factors; a history without one
// takes the standard factors.
export interface CleHistorique {
  crm: TexteCorrection
  permis: TexteCorrection
  sinistres: ListeSinistres
  label: string
  usage?: TexteCorrection
}

export const AUTO: CleHistorique = {
  crm: 'crm_declare',
  permis: 'date_permis',
  sinistres: 'sinistres_saisis',
  label: 'CRM déclaré',
  usage: 'usage_vehicule',
}
export const MOTO_AUTO: CleHistorique = {
  crm: 'crm_declare',
  permis: 'date_permis_auto',
  sinistres: 'sinistres_saisis',
  label: 'CRM auto',
}
export const MOTO_MOTO: CleHistorique = {
  crm: 'crm_declare_moto',
  permis: 'date_permis_moto',
  sinistres: 'sinistres_saisis_moto',
  label: 'CRM moto',
}

// The set of factors of a history: those of its vehicle's usage.
export function facteursHistorique(corrections: CorrectionsLues, cles: CleHistorique): FacteursCrm {
  return cles.usage === undefined ? FACTEURS_STANDARD : facteursPourUsage(corrections[cles.usage])
}

function textesCouverture(
  periodes: readonly Periode[],
  effet: Day | null,
  filtre: FiltreType,
  riMois: number,
  reliquat: number,
): Pick<ResultatHistorique, 'moisTexte' | 'interruptionTexte'> {
  const couverture = calcTotalFrise(periodes, effet, filtre, riMois, reliquat)
  const { mois, manquants, affiches } = chiffresCouverture(couverture, periodes, effet, filtre, riMois)
  if (!affiches) return { moisTexte: null, interruptionTexte: null }
  return { moisTexte: `${mois} mois`, interruptionTexte: manquants === 0 ? 'Aucune' : `${manquants} mois` }
}

// The loss of bonus looks at the whole history, not at the window's gaps: a cover that stopped before
// the window started is the longest interruption of all and must be flagged too.
function gapsPerteBonus(periodes: readonly Periode[], effet: Day | null, filtre: FiltreType): Gap[] {
  const finale = interruptionFinaleHistorique(periodes, effet, filtre)
  return finale === null ? [] : [{ debut: finale.debut, fin: finale.fin }]
}

function historique(e: EntreesValidation, cles: CleHistorique, filtre: FiltreType): ResultatHistorique {
  const { corrections, periodes } = e
  const effet = isDay(e.dateEffet) ? e.dateEffet : null
  const crm = corrections[cles.crm]
  const permisTexte = corrections[cles.permis]
  const permis = parseDateFR(permisTexte)
  const sinistres = corrections[cles.sinistres]
  const facteurs = facteursHistorique(corrections, cles)
  // The relevés imported into this history; a coefficient taken from one of them is named by it.
  const releves = corrections.releves.filter((r) => filtre === null || r.vehicule === filtre)
  const source = releveDuCoefficient(releves, crm)
  const labelCrm = source ? `${cles.label} (${nomReleve(source)})` : cles.label
  const vigil = fusionnerVigils(
    crmGuardVigil(crm, permis, effet, permisTexte, labelCrm, facteurs),
    crmSinistresVigil(crm, permis, effet, periodes, sinistres, filtre, formatDateFR, labelCrm, SEUIL_MOIS_DEFAUT, facteurs),
    perteBonusVigil(crm, gapsPerteBonus(periodes, effet, filtre), effet, e.interruptionMois, formatDateFR, cles.label),
    sinistreNonImpacteVigil(periodes, sinistres, filtre, formatDateFR),
    ...alertesRelevesLus(releves, effet),
  )
  return { ...textesCouverture(periodes, effet, filtre, e.riMois, e.reliquatJours), vigil }
}

// The car column: every period counts, whatever its type.
export function validationAuto(entrees: EntreesValidation): ResultatHistorique {
  return historique(entrees, AUTO, null)
}

// The moto column: the car history over "auto" periods, the motorcycle history over "moto" periods,
// both over the moto look-back.
export function validationMoto(entrees: EntreesValidation): ResultatMoto {
  return { auto: historique(entrees, MOTO_AUTO, 'auto'), moto: historique(entrees, MOTO_MOTO, 'moto') }
}
