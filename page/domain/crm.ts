// CRM engine: checks a declared bonus-malus coefficient against what the
// licence age, the history of responsible claims and the interruptions of cover allow. The warnings
// built on these checks are in ./vigils.
// Pure; every check gives nothing rather than failing on missing or unreadable input.
//
// API (stable):
//   CRM_BAREME, CRM_MAX                          lowest coefficient after n claim-free years; 3.5
//   completeYears(from, to)                      whole years of licence
//   crmGuard(declared, licence, effet, F?)       { years, minCrm, declared } when too low, or null
//   crmSinistresCheck(declared, licence, effet, periodes, sinistres, filtre, T?, F?)
//                                                { ...minimum, declared, certain } when too low, or null
//   perteBonusCheck(declared, gaps, effet, interruptionMois)   the final interruption, or null
//   detailCalculCrm(licence, effet, periodes, sinistres, filtre, T?, hypothese?, F?)
//                                                the minimum with claims year by year, or null
// F: the set of factors (./coefficient), the standard one unless the usage takes the other.
// and the steps they are built from: crmMinPourAnnees, tronquer2, appliquerFacteur,
// majorationPourResp, fmtCoef (./coefficient), periodeCouvre, rangAnnee, crmMinAvecSinistres.
// `declared` is the text of the correction field ("0,85", "0.85"). Periods and claims come as read at
// the door (./lignesSaisies).
// The minimum with claims is the lower of two paths over the same impacts: the tool's scale path and
// the legal clause's path (0.50 floor, return to 1.00 after two claim-free years, first claim forgiven
// after three years at 0.50), so no coefficient the law allows is called too low. Both paths, year by
// year, are in ./detailCalcul.

import { addMois, diffMoisJours, type FiltreType, filtreExclut, type Gap, interruptionFinale } from './coverage'
import { crmMinPourAnnees, estFacteurs, FACTEURS_STANDARD, type FacteursCrm, majorationPourResp } from './coefficient'
import { type DetailCalcul, detailDesAnnees } from './detailCalcul'
import { type Day, completeYears, dayFromYMD, isDay, ymdOfDay } from './days'
import { nombreEnTete, parseDateFR } from './formats'
import type { Impact, SourceEcheance } from './impact'
import type { Periode, Sinistre } from './lignesSaisies'
import {
  prisEnCompte,
  echeancePeriodePourSinistre,
  echeanceRepliPermis,
  echeanceValide,
  joursPeriode,
  SEUIL_MOIS_DEFAUT,
  seuilMoisValide,
} from './sinistres'

export { completeYears }
export {
  appliquerFacteur,
  CRM_BAREME,
  CRM_MAX,
  crmMinPourAnnees,
  FACTEURS_STANDARD,
  FACTEURS_TOUS_DEPLACEMENTS,
  type FacteursCrm,
  facteursPourUsage,
  fmtCoef,
  fmtCoefLu,
  type Majoration,
  majorationPourResp,
  tronquer2,
} from './coefficient'

const TOLERANCE = 0.001

export interface SeniorityResult {
  years: number
  minCrm: number
  declared: number
}

export interface MinimumResult {
  minCrm: number
  years: number
  impacts: Impact[]
}

export interface ClaimsCheckResult extends MinimumResult {
  declared: number
  certain: boolean
}

export interface PerteBonusResult {
  declare: number
  debut: Day
  fin: Day
  mois: number
  jours: number
  seuilMois: number
}

// The declared coefficient of a correction field: first comma as a point, trimmed, leading number.
function lireDeclare(text: string): number | null {
  return nombreEnTete(text.replace(',', '.').trim())
}

// ---- seniority ------------------------------------------------------------------------------------

function facteursLus(f: FacteursCrm): FacteursCrm {
  return estFacteurs(f) ? f : FACTEURS_STANDARD
}

export function crmGuard(
  declared: string,
  permis: Day | null | undefined,
  effet: Day | null | undefined,
  facteurs: FacteursCrm = FACTEURS_STANDARD,
): SeniorityResult | null {
  if (!isDay(permis) || !isDay(effet) || effet <= permis) return null
  const value = lireDeclare(declared)
  if (value === null || value > 1) return null
  const years = completeYears(permis, effet)
  const minimum = crmMinPourAnnees(years, facteursLus(facteurs))
  return value < minimum - TOLERANCE ? { years, minCrm: minimum, declared: value } : null
}

// ---- claims ---------------------------------------------------------------------------------------

export function periodeCouvre(periode: Periode, day: Day | null | undefined): boolean {
  const span = joursPeriode(periode)
  return span !== null && isDay(day) && day >= span.debut && day <= span.fin
}

export function rangAnnee(permis: Day, anniversary: Day, totalYears: number): number {
  let n = completeYears(permis, anniversary)
  const { y, m, d } = ymdOfDay(permis)
  if (dayFromYMD(y + n, m, d) < anniversary) n += 1
  return Math.min(Math.max(n, 1), totalYears)
}

interface Placement {
  echeance: Day
  source: SourceEcheance
}

// A period of the history with its dates read once.
interface PeriodeJours {
  periode: Periode
  debut: Day
  fin: Day
}

// The periods of the filtered type whose dates read and whose end is after their start.
function periodesLisibles(periodes: readonly Periode[], filtre: FiltreType): PeriodeJours[] {
  const result: PeriodeJours[] = []
  for (const periode of periodes) {
    if (filtreExclut(filtre, periode)) continue
    const span = joursPeriode(periode)
    if (span) result.push({ periode, ...span })
  }
  return result
}

// The anniversary at which a claim of that day is taken into account, and where it comes from.
function placerSinistre(
  day: Day,
  permis: Day,
  effet: Day,
  periodes: readonly PeriodeJours[],
  seuilMois: number,
  hypothese: boolean,
): Placement | null {
  let covered = false
  let best: Day | null = null
  for (const { periode, debut, fin } of periodes) {
    if (day < debut || day > fin) continue
    covered = true
    if (!echeanceValide(periode.echeance)) continue
    const a = echeancePeriodePourSinistre(day, periode, effet, seuilMois)
    if (a !== null && (best === null || a < best)) best = a
  }
  if (best !== null) return { echeance: best, source: 'periode' }
  if (!covered && !hypothese) return null
  const repli = echeanceRepliPermis(day, permis, effet, seuilMois)
  if (repli === null) return null
  return { echeance: repli, source: covered ? 'permis' : 'permis-hors-periode' }
}

function collecterImpacts(
  permis: Day,
  effet: Day,
  years: number,
  periodes: readonly Periode[],
  sinistres: readonly Sinistre[],
  filtre: FiltreType,
  seuilMois: number,
  hypothese: boolean,
  facteurs: FacteursCrm,
): Impact[] {
  const lues = periodesLisibles(periodes, filtre)
  const impacts: Impact[] = []
  for (const sinistre of sinistres) {
    if (sinistre.retire) continue
    const majoration = majorationPourResp(sinistre.resp, facteurs)
    const day = parseDateFR(sinistre.date)
    if (!majoration || day === null || day < permis || day > effet) continue
    const placement = placerSinistre(day, permis, effet, lues, seuilMois, hypothese)
    if (!placement) continue
    impacts.push({
      type: sinistre.type,
      date: day,
      echeance: placement.echeance,
      sourceEcheance: placement.source,
      echeanceManquee: echeanceManquee(day, placement.echeance, seuilMois),
      annee: rangAnnee(permis, placement.echeance, years),
      resp: majoration.resp,
      facteur: majoration.facteur,
    })
  }
  return impacts.sort((a, b) => a.echeance - b.echeance || a.date - b.date)
}

// The anniversary a year before the one that counts a claim, when the claim came after it had been
// too close to it to count.
function echeanceManquee(day: Day, echeance: Day, seuilMois: number): Day | null {
  const avant = addMois(echeance, -12)
  return avant !== null && day <= avant && !prisEnCompte(day, avant, seuilMois) ? avant : null
}

// The year-by-year detail of the minimum with claims, on both paths; nothing when there is no minimum
// with claims (same inputs and same answer as crmMinAvecSinistres).
export function detailCalculCrm(
  permis: Day | null | undefined,
  effet: Day | null | undefined,
  periodes: readonly Periode[],
  sinistres: readonly Sinistre[],
  filtre: FiltreType,
  seuilMois: number = SEUIL_MOIS_DEFAUT,
  hypothese = false,
  facteurs: FacteursCrm = FACTEURS_STANDARD,
): DetailCalcul | null {
  if (!isDay(permis) || !isDay(effet) || effet <= permis || !seuilMoisValide(seuilMois)) return null
  const years = completeYears(permis, effet)
  if (years === 0) return null
  const f = facteursLus(facteurs)
  const impacts = collecterImpacts(permis, effet, years, periodes, sinistres, filtre, seuilMois, hypothese === true, f)
  if (impacts.length === 0) return null
  return detailDesAnnees(permis, years, impacts, f, seuilMois)
}

// The lowest coefficient reachable with the claims: the lower of the scale's path and the legal path,
// computed through their year-by-year detail.
export function crmMinAvecSinistres(
  permis: Day | null | undefined,
  effet: Day | null | undefined,
  periodes: readonly Periode[],
  sinistres: readonly Sinistre[],
  filtre: FiltreType,
  seuilMois: number = SEUIL_MOIS_DEFAUT,
  hypothese = false,
  facteurs: FacteursCrm = FACTEURS_STANDARD,
): MinimumResult | null {
  const detail = detailCalculCrm(permis, effet, periodes, sinistres, filtre, seuilMois, hypothese, facteurs)
  return detail && { minCrm: detail.minCrm, years: detail.years, impacts: detail.impacts }
}

export function crmSinistresCheck(
  declared: string,
  permis: Day | null | undefined,
  effet: Day | null | undefined,
  periodes: readonly Periode[],
  sinistres: readonly Sinistre[],
  filtre: FiltreType,
  seuilMois: number = SEUIL_MOIS_DEFAUT,
  facteurs: FacteursCrm = FACTEURS_STANDARD,
): ClaimsCheckResult | null {
  const value = lireDeclare(declared)
  if (value === null) return null
  const certain = crmMinAvecSinistres(permis, effet, periodes, sinistres, filtre, seuilMois, false, facteurs)
  if (certain && value < certain.minCrm - TOLERANCE) return { ...certain, declared: value, certain: true }
  const assumed = crmMinAvecSinistres(permis, effet, periodes, sinistres, filtre, seuilMois, true, facteurs)
  if (assumed && value < assumed.minCrm - TOLERANCE) return { ...assumed, declared: value, certain: false }
  return null
}

// ---- loss of bonus --------------------------------------------------------------------------------

export function perteBonusCheck(
  declared: string,
  gaps: readonly Gap[] | null | undefined,
  effet: Day | null | undefined,
  interruptionMois: number,
): PerteBonusResult | null {
  if (!isDay(effet) || !seuilMoisValide(interruptionMois)) return null
  const value = lireDeclare(declared)
  if (value === null || value >= 1 - 1e-9) return null
  const gap = interruptionFinale(gaps, effet, interruptionMois)
  if (!gap) return null
  const { mois, jours } = diffMoisJours(gap.debut, gap.fin)
  return { declare: value, debut: gap.debut, fin: gap.fin, mois, jours, seuilMois: interruptionMois }
}

