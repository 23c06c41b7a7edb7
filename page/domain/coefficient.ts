// Coefficient arithmetic: the scale of claim-free years, the factors and their truncation to two
// decimals, the floor and the ceiling. Two sets of factors: the standard one, and the one of the
// clause for vehicles used for "Tournées" or "Tous déplacements" (7 % less a year, 20 % and 10 % more
// a claim). Pure.

import { deuxDecimales } from './formats'
import { valeurResp } from './sinistres'

export const CRM_BAREME: readonly number[] = [
  1.0, 0.95, 0.9, 0.85, 0.8, 0.76, 0.72, 0.68, 0.64, 0.6, 0.57, 0.54, 0.51, 0.5,
]

export const CRM_MAX = 3.5
export const CRM_PLANCHER = 0.5
export const REDUCTION_ANNUELLE = 0.95

export interface FacteursCrm {
  nom: 'standard' | 'tous-deplacements'
  // Factor of a claim-free year, of a fully responsible claim, of a half responsible one.
  reduction: number
  majoration100: number
  majoration50: number
  // The coefficient after 0, 1, 2… claim-free years from 1.00, down to the 0.50 floor.
  bareme: readonly number[]
}

export interface Majoration {
  resp: '50%' | '100%'
  facteur: number
}

export function tronquer2(x: number): number {
  return Math.trunc((x + 1e-9) * 100) / 100
}

export function appliquerFacteur(coefficient: number, facteur: number): number {
  return tronquer2(coefficient * facteur)
}

// The claim-free years from 1.00 by a yearly factor, each cut to two decimals, until the floor.
function baremeDe(reduction: number): number[] {
  const scale = [1]
  while (scale[scale.length - 1] > CRM_PLANCHER) {
    scale.push(Math.max(CRM_PLANCHER, appliquerFacteur(scale[scale.length - 1], reduction)))
  }
  return scale
}

export const FACTEURS_STANDARD: FacteursCrm = {
  nom: 'standard',
  reduction: REDUCTION_ANNUELLE,
  majoration100: 1.25,
  majoration50: 1.125,
  bareme: CRM_BAREME,
}

export const FACTEURS_TOUS_DEPLACEMENTS: FacteursCrm = {
  nom: 'tous-deplacements',
  reduction: 0.93,
  majoration100: 1.2,
  majoration50: 1.1,
  bareme: baremeDe(0.93),
}

// The usage of the car column that takes the clause's factors for "Tous déplacements".
export const USAGE_TOUS_DEPLACEMENTS = 'Tous déplacements'

// The factors for a vehicle's usage as typed: those of "Tous déplacements" for that choice, else
// the standard ones.
export function facteursPourUsage(usage: string): FacteursCrm {
  return usage.trim() === USAGE_TOUS_DEPLACEMENTS ? FACTEURS_TOUS_DEPLACEMENTS : FACTEURS_STANDARD
}

// True for one of the two sets of factors; the rules take the standard one for anything else.
export function estFacteurs(f: FacteursCrm): boolean {
  return f === FACTEURS_STANDARD || f === FACTEURS_TOUS_DEPLACEMENTS
}

// The lowest coefficient after n claim-free years: the scale, then 0.01 a year below the 0.50 floor
// (the convention by which 0.48 stands for 0.50 held two more years).
export function crmMinPourAnnees(n: number, facteurs: FacteursCrm = FACTEURS_STANDARD): number {
  const bareme = (estFacteurs(facteurs) ? facteurs : FACTEURS_STANDARD).bareme
  const years = Number.isFinite(n) ? Math.max(Math.floor(n), 0) : 0
  const dernier = bareme.length - 1
  if (years <= dernier) return bareme[years]
  return Math.max(50 - (years - dernier), 0) / 100
}

export function majorationPourResp(resp: string, facteurs: FacteursCrm = FACTEURS_STANDARD): Majoration | null {
  const f = estFacteurs(facteurs) ? facteurs : FACTEURS_STANDARD
  const value = valeurResp(resp)
  if (value === 50) return { resp: '50%', facteur: f.majoration50 }
  if (value === 100) return { resp: '100%', facteur: f.majoration100 }
  return null
}

export function fmtCoef(x: number): string {
  return deuxDecimales(x).replace('.', ',')
}

// The lowest coefficient read as years held at the floor (30 years at it); below, a typed figure
// such as 0,10 is no such note and is written as it is.
const PLUS_BAS_CONVENTION = 0.2

// A coefficient as a broker reads it: below the 0.50 floor, the convention of years held at the
// floor written out, "0,50 depuis 2 ans (noté 0,48)"; else the coefficient, "0,68".
export function fmtCoefLu(x: number): string {
  const ans = Math.round((CRM_PLANCHER - x) * 100)
  if (!Number.isFinite(x) || x < PLUS_BAS_CONVENTION - 1e-9 || ans < 1) return fmtCoef(x)
  return `0,50 depuis ${ans} ${ans === 1 ? 'an' : 'ans'} (noté ${fmtCoef(x)})`
}

// A factor with two decimals at least and a decimal comma: 0,95, 1,20, 1,125.
export function fmtFacteur(x: number): string {
  return x.toFixed(3).replace(/0$/, '').replace('.', ',')
}

// A declared coefficient as typed, written as a broker reads it ("0.68" → "0,68", "0,48" → "0,50
// depuis 2 ans (noté 0,48)"), or null when the text is not a plain number.
export function coefficientEcrit(texte: string): string | null {
  const t = texte.trim()
  if (!/^\d+([.,]\d+)?$/.test(t)) return null
  const n = Number(t.replace(',', '.'))
  return Number.isFinite(n) ? fmtCoefLu(n) : null
}

// The factors in words, for the detail: "Facteurs standard : × 0,95 par an sans sinistre, …".
export function libelleFacteurs(f: FacteursCrm): string {
  const n = fmtFacteur
  const base = `× ${n(f.reduction)} par an sans sinistre, × ${n(f.majoration100)} (× ${n(f.majoration50)} à 50 %) par sinistre responsable`
  return f.nom === 'tous-deplacements' ? `Facteurs de l'usage « Tous déplacements » : ${base}` : `Facteurs standard : ${base}`
}
