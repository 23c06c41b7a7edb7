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
//   joursPeriode(periode)                               { debut, fin } days of a period whose dates
//                                                       read and whose end is after its start, or null
//   echeancePeriodePourSinistre(day, periode, E, T)     first anniversary of the period counting it
//   echeanceRepliPermis(day, licence, E, T)             first licence anniversary counting it
//   sinistresNonImpactes(periodes, sinistres, filtre, T) claims of the last T months before a
//                                                       period's last anniversary, by claim day
// Periods and claims come as read at the door (./lignesSaisies): every member a text.

import { addMois, type FiltreType, filtreExclut } from './coverage'
import { type Day, completeYears, dayFromYMD, daysInMonth, isDay, ymdOfDay } from './days'
import { nombreEnTete, parseDateFR } from './formats'
import type { Periode, Sinistre } from './lignesSaisies'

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
export function valeurResp(resp: string): number | null {
  return nombreEnTete(resp.replace(',', '.').replace('%', '').trim())
}

export function niveauResp(resp: string): NiveauResp {
  const value = valeurResp(resp)
  if (value === null || value <= 0) return 'nulle'
  return value >= 100 ? 'totale' : 'partielle'
}

export function estEngageant(resp: string): boolean {
  return niveauResp(resp) !== 'nulle'
}

export function abrevSinistre(type: string): string {
  return Object.hasOwn(ABREV_SINISTRE, type) ? ABREV_SINISTRE[type] : type
}

// Day and month of an anniversary text "dd/mm", or null for any other shape.
function lireEcheance(text: string): { d: number; m: number } | null {
  const match = /^(\d{2})\/(\d{2})$/.exec(text.trim())
  return match ? { d: Number(match[1]), m: Number(match[2]) } : null
}

export function echeanceValide(text: string): boolean {
  const e = lireEcheance(text)
  return e !== null && e.m >= 1 && e.m <= 12 && e.d >= 1 && e.d <= daysInMonth(2024, e.m)
}

export function echeancesDansPeriode(start: Day | null | undefined, end: Day | null | undefined, text: string): Day[] {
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
export function seuilMoisValide(t: number): boolean {
  return Number.isFinite(t) && t > 0
}

// A claim counts at anniversary A when it is A itself or falls before A moved back T months.
export function prisEnCompte(claim: Day, anniversary: Day, seuilMois: number): boolean {
  if (claim > anniversary) return false
  if (claim === anniversary) return true
  const limit = addMois(anniversary, -seuilMois)
  return limit !== null && claim < limit
}

// Start and end of a period whose dates read and whose end is after its start.
export function joursPeriode(periode: Periode): { debut: Day; fin: Day } | null {
  const debut = parseDateFR(periode.debut)
  const fin = parseDateFR(periode.fin)
  return debut !== null && fin !== null && fin > debut ? { debut, fin } : null
}

export function echeancePeriodePourSinistre(
  claim: Day | null | undefined,
  periode: Periode,
  effet: Day | null | undefined,
  seuilMois: number,
): Day | null {
  const span = joursPeriode(periode)
  if (!span || !isDay(claim) || !isDay(effet) || !seuilMoisValide(seuilMois)) return null
  if (claim < span.debut || claim > span.fin) return null
  const anniversaries = echeancesDansPeriode(span.debut, span.fin, periode.echeance)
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
  sinistre: Sinistre
  day: Day
}

function sinistresEngageants(sinistres: readonly Sinistre[]): SinistreEngageant[] {
  const result: SinistreEngageant[] = []
  for (const sinistre of sinistres) {
    if (sinistre.retire || !estEngageant(sinistre.resp)) continue
    const day = parseDateFR(sinistre.date)
    if (day !== null) result.push({ sinistre, day })
  }
  return result
}

export function sinistresNonImpactes(
  periodes: readonly Periode[],
  sinistres: readonly Sinistre[],
  filtre: FiltreType,
  seuilMois: number,
): SinistreNonImpacte[] {
  if (!seuilMoisValide(seuilMois)) return []
  const engageants = sinistresEngageants(sinistres)
  if (engageants.length === 0) return []
  const findings: SinistreNonImpacte[] = []
  for (const periode of periodes) {
    const span = joursPeriode(periode)
    if (!span || filtreExclut(filtre, periode)) continue
    const anniversaries = echeancesDansPeriode(span.debut, span.fin, periode.echeance)
    if (anniversaries.length === 0) continue
    const a = anniversaries[anniversaries.length - 1]
    const b = addMois(a, -seuilMois)
    if (b === null) continue
    for (const { sinistre, day } of engageants) {
      if (day < span.debut || day > span.fin || day < b || day >= a) continue
      findings.push({
        type: sinistre.type,
        resp: sinistre.resp,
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
