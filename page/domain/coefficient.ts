// Coefficient arithmetic: the scale of claim-free years, the factors and their truncation to two
// decimals, the floor and the ceiling. Pure.

import { deuxDecimales } from './formats'
import { valeurResp } from './sinistres'

export const CRM_BAREME: readonly number[] = [
  1.0, 0.95, 0.9, 0.85, 0.8, 0.76, 0.72, 0.68, 0.64, 0.6, 0.57, 0.54, 0.51, 0.5,
]

export const CRM_MAX = 3.5
export const CRM_PLANCHER = 0.5
export const REDUCTION_ANNUELLE = 0.95

export interface Majoration {
  resp: '50%' | '100%'
  facteur: number
}

// The lowest coefficient after n claim-free years: the scale, then 0.01 a year below the 0.50 floor.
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
