// Claims vocabulary and the anniversary rule. A contract's coefficient changes on its anniversary
// (échéance, "dd/mm"); a claim counts at an anniversary only when it happened on that day or more
// than T months before it, otherwise it waits for the next one. Pure; nothing here throws:
// unreadable anniversaries, dates and periods simply give nothing.
//
// API (stable):
//   SEUIL_MOIS_DEFAUT                                   2
//   NIVEAU_COLORS, ABREV_SINISTRE                        class -> colour token, type -> short name
//   valeurResp(resp)                                    the number a responsibility text carries
//   niveauResp(resp)                                    "nulle" | "partielle" | "totale"
//   estEngageant(resp)                                  true unless "nulle"
//   abrevSinistre(type)                                 short name, or the type itself
//   echeanceValide(text)                                true for a "dd/mm" existing in 2024
//   echeancesDansPeriode(start, end, text)              anniversary days within [start, end]
//   seuilMoisValide(T)                                  true for a positive number of months
//   prisEnCompte(claimDay, anniversary, T)              whether the claim counts at that anniversary
//   joursPeriode(periode)                               { debut, fin } days of a readable period
//                                                       whose end is after its start, or null
//   echeancePeriodePourSinistre(day, periode, E, T)     first anniversary of the period counting it
//   echeanceRepliPermis(day, licence, E, T)             first licence anniversary counting it
//   sinistresNonImpactes(periodes, sinistres, filtre, T) claims of the last T months before a
//                                                       period's last anniversary, by claim day

import { addMois, type FiltreType, filtreExclut } from './coverage'
import { type Day, completeYears, dayFromYMD, daysInMonth, isDay, ymdOfDay } from './days'
import { enTexte, nombreEnTete, parseDateFR } from './formats'
import { estObjet } from './lecture'

export const SEUIL_MOIS_DEFAUT = 2

export type NiveauResp = 'nulle' | 'partielle' | 'totale'

export const NIVEAU_COLORS: Readonly<Record<NiveauResp, string>> = {
  nulle: '--green',
  partielle: '--amber',
  totale: '--red',
}

export const ABREV_SINISTRE: Readonly<Record<string, string>> = {
  Matériel: 'Mat',
  Corporel: 'Corp',
  Incendie: 'Inc',
  'Bris de glace': 'Bdg',
  Vol: 'Vol',
  'Tentative de vol': 'TentVol',
  Autres: 'Autres',
}

// The fields of a claim record that the rules read.
export interface SinistreLu {
  type?: unknown
  resp?: unknown
  date?: unknown
  retire?: unknown
}

// The fields of a period record that the rules read.
export interface PeriodeLue {
  type?: unknown
  debut?: unknown
  fin?: unknown
  echeance?: unknown
}

export interface SinistreNonImpacte {
  type: string
  resp: string
  date: Day
  echeance: Day
  periodeDebut: Day
  periodeFin: Day
  seuilMois: number
}

// The number a responsibility text carries: "50%", "0,5", "25 %" all read.
export function valeurResp(resp: unknown): number | null {
  return nombreEnTete(enTexte(resp).replace(',', '.').replace('%', '').trim())
}

export function niveauResp(resp: unknown): NiveauResp {
  const value = valeurResp(resp)
  if (value === null || value <= 0) return 'nulle'
  return value >= 100 ? 'totale' : 'partielle'
}

export function estEngageant(resp: unknown): boolean {
  return niveauResp(resp) !== 'nulle'
}

export function abrevSinistre(type: unknown): string {
  const text = enTexte(type)
  return Object.hasOwn(ABREV_SINISTRE, text) ? ABREV_SINISTRE[text] : text
}

// Day and month of an anniversary text "dd/mm", or null for any other shape.
function lireEcheance(text: unknown): { d: number; m: number } | null {
  const match = /^(\d{2})\/(\d{2})$/.exec(enTexte(text).trim())
  return match ? { d: Number(match[1]), m: Number(match[2]) } : null
}

export function echeanceValide(text: unknown): boolean {
  const e = lireEcheance(text)
  return e !== null && e.m >= 1 && e.m <= 12 && e.d >= 1 && e.d <= daysInMonth(2024, e.m)
}

export function echeancesDansPeriode(start: Day | null | undefined, end: Day | null | undefined, text: unknown): Day[] {
  const e = lireEcheance(text)
  if (!e || e.m < 1 || e.m > 12 || e.d < 1 || e.d > 31) return []
  if (!isDay(start) || !isDay(end)) return []
  const days: Day[] = []
  for (let y = ymdOfDay(start).y - 1; y <= ymdOfDay(end).y + 1; y++) {
    if (e.d > daysInMonth(y, e.m)) continue
    const day = dayFromYMD(y, e.m, e.d)
    if (day >= start && day <= end) days.push(day)
  }
  return days
}

// A threshold in months must be a positive number; any other value makes the rules give nothing.
export function seuilMoisValide(t: unknown): t is number {
  return typeof t === 'number' && Number.isFinite(t) && t > 0
}

// A claim counts at anniversary A when it is A itself or falls before A moved back T months.
export function prisEnCompte(claim: Day, anniversary: Day, seuilMois: number): boolean {
  if (claim > anniversary) return false
  if (claim === anniversary) return true
  const limit = addMois(anniversary, -seuilMois)
  return limit !== null && claim < limit
}

// Start and end of a period whose dates read and whose end is after its start.
export function joursPeriode(periode: unknown): { debut: Day; fin: Day } | null {
  if (!estObjet(periode)) return null
  const p = periode as PeriodeLue
  const debut = parseDateFR(p.debut)
  const fin = parseDateFR(p.fin)
  return debut !== null && fin !== null && fin > debut ? { debut, fin } : null
}

export function echeancePeriodePourSinistre(
  claim: Day | null | undefined,
  periode: PeriodeLue | null | undefined,
  effet: Day | null | undefined,
  seuilMois: number,
): Day | null {
  const span = joursPeriode(periode)
  if (!span || !isDay(claim) || !isDay(effet) || !seuilMoisValide(seuilMois)) return null
  if (claim < span.debut || claim > span.fin) return null
  const anniversaries = echeancesDansPeriode(span.debut, span.fin, (periode as PeriodeLue).echeance)
  return anniversaries.find((a) => claim <= a && a <= effet && prisEnCompte(claim, a, seuilMois)) ?? null
}

export function echeanceRepliPermis(
  claim: Day | null | undefined,
  permis: Day | null | undefined,
  effet: Day | null | undefined,
  seuilMois: number,
): Day | null {
  if (!isDay(claim) || !isDay(permis) || !isDay(effet) || !seuilMoisValide(seuilMois)) return null
  const years = completeYears(permis, effet)
  for (let k = 1; k <= years; k++) {
    const a = addMois(permis, 12 * k)
    if (a !== null && a >= claim && prisEnCompte(claim, a, seuilMois)) return a
  }
  return null
}

interface SinistreEngageant {
  sinistre: SinistreLu
  day: Day
}

function sinistresEngageants(sinistres: readonly unknown[]): SinistreEngageant[] {
  const result: SinistreEngageant[] = []
  for (const s of sinistres) {
    if (!estObjet(s)) continue
    const sinistre = s as SinistreLu
    if (sinistre.retire === true || !estEngageant(sinistre.resp)) continue
    const day = parseDateFR(sinistre.date)
    if (day !== null) result.push({ sinistre, day })
  }
  return result
}

export function sinistresNonImpactes(
  periodes: readonly unknown[] | null | undefined,
  sinistres: readonly unknown[] | null | undefined,
  filtre: FiltreType,
  seuilMois: number,
): SinistreNonImpacte[] {
  if (!Array.isArray(periodes) || !Array.isArray(sinistres) || !seuilMoisValide(seuilMois)) return []
  const engageants = sinistresEngageants(sinistres)
  if (engageants.length === 0) return []
  const findings: SinistreNonImpacte[] = []
  for (const periode of periodes) {
    const span = joursPeriode(periode)
    if (!span || filtreExclut(filtre, periode as object)) continue
    const anniversaries = echeancesDansPeriode(span.debut, span.fin, (periode as PeriodeLue).echeance)
    if (anniversaries.length === 0) continue
    const a = anniversaries[anniversaries.length - 1]
    const b = addMois(a, -seuilMois)
    if (b === null) continue
    for (const { sinistre, day } of engageants) {
      if (day < span.debut || day > span.fin || day < b || day >= a) continue
      findings.push({
        type: enTexte(sinistre.type),
        resp: enTexte(sinistre.resp),
        date: day,
        echeance: a,
        periodeDebut: span.debut,
        periodeFin: span.fin,
        seuilMois,
      })
    }
  }
  return findings.sort((x, y) => x.date - y.date)
}
