// CRM engine: the coefficient arithmetic. Checks a declared bonus-malus coefficient against what the
// licence age, the history of responsible claims and the interruptions of cover allow. The warnings
// built on these checks are in ./vigils.
// Pure; every check gives nothing rather than failing on missing or unreadable input.
//
// API (stable):
//   CRM_BAREME, CRM_MAX                          lowest coefficient after n claim-free years; 3.5
//   completeYears(from, to)                      whole years of licence
//   crmGuard(declared, licence, effet)           { years, minCrm, declared } when too low, or null
//   crmSinistresCheck(declared, licence, effet, periodes, sinistres, filtre, T?)
//                                                { ...minimum, declared, certain } when too low, or null
//   perteBonusCheck(declared, gaps, effet, interruptionMois)   the final interruption, or null
// and the steps they are built from: crmMinPourAnnees, tronquer2, appliquerFacteur,
// majorationPourResp, periodeCouvre, rangAnnee, crmMinAvecSinistres, fmtCoef.
// `declared` is the text of the correction field ("0,85", "0.85").
// The minimum with claims is the lower of two paths over the same impacts: the tool's scale path and
// the legal clause's path (0.50 floor, return to 1.00 after two claim-free years, first claim forgiven
// after three years at 0.50), so no coefficient the law allows is called too low.

import { diffMoisJours, type FiltreType, filtreExclut, type Gap, interruptionFinale } from './coverage'
import { type Day, completeYears, dayFromYMD, isDay, ymdOfDay } from './days'
import { deuxDecimales, enTexte, nombreEnTete, parseDateFR } from './formats'
import {
  echeancePeriodePourSinistre,
  echeanceRepliPermis,
  echeanceValide,
  joursPeriode,
  type PeriodeLue,
  SEUIL_MOIS_DEFAUT,
  seuilMoisValide,
  type SinistreLu,
  valeurResp,
} from './sinistres'

export { completeYears }

export const CRM_BAREME: readonly number[] = [
  1.0, 0.95, 0.9, 0.85, 0.8, 0.76, 0.72, 0.68, 0.64, 0.6, 0.57, 0.54, 0.51, 0.5,
]

export const CRM_MAX = 3.5

const REDUCTION_ANNUELLE = 0.95
const TOLERANCE = 0.001

export interface SeniorityResult {
  years: number
  minCrm: number
  declared: number
}

export type SourceEcheance = 'periode' | 'permis' | 'permis-hors-periode'

export interface Impact {
  date: Day
  echeance: Day
  sourceEcheance: SourceEcheance
  annee: number
  resp: '50%' | '100%'
  facteur: number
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

export interface Majoration {
  resp: '50%' | '100%'
  facteur: number
}

// ---- arithmetic -----------------------------------------------------------------------------------

// The declared coefficient of a correction field: first comma as a point, trimmed, leading number.
function lireDeclare(text: unknown): number | null {
  return nombreEnTete(enTexte(text).replace(',', '.').trim())
}

export function crmMinPourAnnees(n: number): number {
  const years = Number.isFinite(n) ? Math.max(Math.floor(n), 0) : 0
  if (years <= 13) return CRM_BAREME[years]
  return Math.max(50 - (years - 13), 0) / 100
}

export function tronquer2(x: number): number {
  return Math.trunc((x + 1e-9) * 100) / 100
}

export function appliquerFacteur(coefficient: number, facteur: number): number {
  return tronquer2(coefficient * facteur)
}

export function majorationPourResp(resp: unknown): Majoration | null {
  const value = valeurResp(resp)
  if (value === 50) return { resp: '50%', facteur: 1.125 }
  if (value === 100) return { resp: '100%', facteur: 1.25 }
  return null
}

export function fmtCoef(x: number): string {
  return deuxDecimales(x).replace('.', ',')
}

// ---- seniority ------------------------------------------------------------------------------------

export function crmGuard(declared: unknown, permis: Day | null | undefined, effet: Day | null | undefined): SeniorityResult | null {
  if (!isDay(permis) || !isDay(effet) || effet <= permis) return null
  const value = lireDeclare(declared)
  if (value === null || value > 1) return null
  const years = completeYears(permis, effet)
  const minimum = crmMinPourAnnees(years)
  return value < minimum - TOLERANCE ? { years, minCrm: minimum, declared: value } : null
}

// ---- claims ---------------------------------------------------------------------------------------

export function periodeCouvre(periode: unknown, day: Day | null | undefined): boolean {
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
interface PeriodeLueJours {
  periode: PeriodeLue
  debut: Day
  fin: Day
}

// The periods of the filtered type whose dates read and whose end is after their start.
function periodesLisibles(periodes: readonly unknown[], filtre: FiltreType): PeriodeLueJours[] {
  const result: PeriodeLueJours[] = []
  for (const periode of periodes) {
    if (typeof periode !== 'object' || periode === null || filtreExclut(filtre, periode)) continue
    const span = joursPeriode(periode)
    if (span) result.push({ periode: periode as PeriodeLue, ...span })
  }
  return result
}

// The anniversary at which a claim of that day is taken into account, and where it comes from.
function placerSinistre(
  day: Day,
  permis: Day,
  effet: Day,
  periodes: readonly PeriodeLueJours[],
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
  periodes: readonly unknown[],
  sinistres: readonly unknown[],
  filtre: FiltreType,
  seuilMois: number,
  hypothese: boolean,
): Impact[] {
  const lues = periodesLisibles(periodes, filtre)
  const impacts: Impact[] = []
  for (const s of sinistres) {
    if (typeof s !== 'object' || s === null) continue
    const sinistre = s as SinistreLu
    if (sinistre.retire === true) continue
    const majoration = majorationPourResp(sinistre.resp)
    const day = parseDateFR(sinistre.date)
    if (!majoration || day === null || day < permis || day > effet) continue
    const placement = placerSinistre(day, permis, effet, lues, seuilMois, hypothese)
    if (!placement) continue
    impacts.push({
      date: day,
      echeance: placement.echeance,
      sourceEcheance: placement.source,
      annee: rangAnnee(permis, placement.echeance, years),
      resp: majoration.resp,
      facteur: majoration.facteur,
    })
  }
  return impacts.sort((a, b) => a.echeance - b.echeance || a.date - b.date)
}

// The impacts of each licence year 1..years, in impact order.
function impactsParAnnee(years: number, impacts: readonly Impact[]): Impact[][] {
  const parAnnee: Impact[][] = Array.from({ length: years + 1 }, () => [])
  for (const impact of impacts) parAnnee[impact.annee].push(impact)
  return parAnnee
}

function majorer(c: number, impacts: readonly Impact[]): number {
  for (const impact of impacts) c = Math.min(CRM_MAX, appliquerFacteur(c, impact.facteur))
  return c
}

// The path of the tool's scale: the scale until the first claim year (below the 0.50 floor by 0.01 a
// year, the convention by which a declared 0.47 stands for 0.50 held three more years), a majoration
// per claim (capped), no reduction in a claim year, then 5 % a year without floor.
function deroulerBareme(parAnnee: readonly Impact[][]): number {
  let c = 1
  let claimYearPassed = false
  for (let year = 1; year < parAnnee.length; year++) {
    const ofYear = parAnnee[year]
    if (ofYear.length > 0) {
      if (!claimYearPassed) c = crmMinPourAnnees(year - 1)
      c = majorer(c, ofYear)
      claimYearPassed = true
    } else {
      c = claimYearPassed ? appliquerFacteur(c, REDUCTION_ANNUELLE) : crmMinPourAnnees(year)
    }
  }
  return c
}

const PLANCHER = 0.5
const ANNEES_A_050_POUR_PARDON = 3

function estPlancher(c: number): boolean {
  return Math.abs(c - PLANCHER) < 1e-9
}

// The claims of a year without the one that occurred first (the earliest claim date; of two on the same
// day, the first in impact order). The others keep their order.
function sansLePremierSurvenu(ofYear: readonly Impact[]): Impact[] {
  let premier = 0
  for (let i = 1; i < ofYear.length; i++) if (ofYear[i].date < ofYear[premier].date) premier = i
  return ofYear.filter((_, i) => i !== premier)
}

// The path of the legal clause, year by year over the same impacts. The coefficient of a licence year
// is the one reached at the end of the year before.
// - A claim-free year: 5 % less, never below 0.50; at the second claim-free year in a row a
//   coefficient still above 1.00 comes back to 1.00.
// - A claim year: each claim raises the coefficient (capped), with no reduction; but the first claim
//   after three claim-free years spent at 0.50 raises nothing, once in a history; of several claims
//   counted in that year, the forgiven one is the one that occurred first. The claim's own year
//   is not one of the three: 13 claim-free years reach 0.50, years 14 to 16 are spent at it, and a
//   claim counted in year 17 is forgiven (the driver is then "50 % depuis 3 ans").
function deroulerLegal(parAnnee: readonly Impact[][]): number {
  let c = 1
  let anneesSansSinistre = 0
  let anneesA050 = 0
  let pardonUtilise = false
  for (let year = 1; year < parAnnee.length; year++) {
    const ofYear = parAnnee[year]
    if (ofYear.length > 0) {
      const pardon = !pardonUtilise && anneesA050 >= ANNEES_A_050_POUR_PARDON
      if (pardon) pardonUtilise = true
      c = majorer(c, pardon ? sansLePremierSurvenu(ofYear) : ofYear)
      anneesSansSinistre = 0
      anneesA050 = 0
    } else {
      anneesA050 = estPlancher(c) ? anneesA050 + 1 : 0
      c = Math.max(PLANCHER, appliquerFacteur(c, REDUCTION_ANNUELLE))
      anneesSansSinistre += 1
      if (anneesSansSinistre >= 2 && c > 1) c = 1
    }
  }
  return c
}

// The lowest coefficient reachable: the lower of the scale's path and the legal path.
function derouler(years: number, impacts: readonly Impact[]): number {
  const parAnnee = impactsParAnnee(years, impacts)
  return Math.min(deroulerBareme(parAnnee), deroulerLegal(parAnnee))
}

export function crmMinAvecSinistres(
  permis: Day | null | undefined,
  effet: Day | null | undefined,
  periodes: readonly unknown[] | null | undefined,
  sinistres: readonly unknown[] | null | undefined,
  filtre: FiltreType,
  seuilMois: number = SEUIL_MOIS_DEFAUT,
  hypothese = false,
): MinimumResult | null {
  if (!isDay(permis) || !isDay(effet) || effet <= permis || !seuilMoisValide(seuilMois)) return null
  if (!Array.isArray(periodes) || !Array.isArray(sinistres)) return null
  const years = completeYears(permis, effet)
  if (years === 0) return null
  const impacts = collecterImpacts(permis, effet, years, periodes, sinistres, filtre, seuilMois, hypothese === true)
  if (impacts.length === 0) return null
  return { minCrm: derouler(years, impacts), years, impacts }
}

export function crmSinistresCheck(
  declared: unknown,
  permis: Day | null | undefined,
  effet: Day | null | undefined,
  periodes: readonly unknown[] | null | undefined,
  sinistres: readonly unknown[] | null | undefined,
  filtre: FiltreType,
  seuilMois: number = SEUIL_MOIS_DEFAUT,
): ClaimsCheckResult | null {
  const value = lireDeclare(declared)
  if (value === null) return null
  const certain = crmMinAvecSinistres(permis, effet, periodes, sinistres, filtre, seuilMois, false)
  if (certain && value < certain.minCrm - TOLERANCE) return { ...certain, declared: value, certain: true }
  const assumed = crmMinAvecSinistres(permis, effet, periodes, sinistres, filtre, seuilMois, true)
  if (assumed && value < assumed.minCrm - TOLERANCE) return { ...assumed, declared: value, certain: false }
  return null
}

// ---- loss of bonus --------------------------------------------------------------------------------

export function perteBonusCheck(
  declared: unknown,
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

