// The calculator's history: the last calculations, newest first, kept in local storage for a
// limited time. Functions over plain lists; the list itself lives in the calculator.
//
// API (stable):
//   CLE_HISTORIQUE, HISTORIQUE_MAX (10), HISTORIQUE_JOURS (30)
//   nettoyer(liste, now)            the well-formed entries younger than the limit, cut to the maximum
//   ajouter(liste, entree, now)     the entry put in front, then cleaned
//   chargerHistorique(now)          the stored list cleaned; [] when absent or unreadable
//   enregistrerHistorique(liste)    writes the list; a refused write is ignored (kept in memory only)

import { listeDObjets } from '../domain/lecture'
import { readJson, writeJson } from '../stores/storage'

export const CLE_HISTORIQUE = 'solvik_calc_historique'
export const HISTORIQUE_MAX = 10
export const HISTORIQUE_JOURS = 30
const DUREE_MS = HISTORIQUE_JOURS * 86_400_000

export interface EntreeHistorique {
  e: string
  r: string
  t: number
}

export function nettoyer(liste: unknown, now: number): EntreeHistorique[] {
  const limite = now - DUREE_MS
  const entrees: EntreeHistorique[] = []
  for (const o of listeDObjets(liste)) {
    const { e, r, t } = o
    if (typeof e !== 'string' || typeof r !== 'string') continue
    if (typeof t !== 'number' || !Number.isFinite(t) || t <= limite) continue
    entrees.push({ e, r, t })
  }
  return entrees.slice(0, HISTORIQUE_MAX)
}

export function ajouter(liste: unknown, entree: EntreeHistorique, now: number): EntreeHistorique[] {
  return nettoyer([entree, ...(Array.isArray(liste) ? liste : [])], now)
}

export function chargerHistorique(now: number): EntreeHistorique[] {
  return nettoyer(readJson(CLE_HISTORIQUE), now)
}

export function enregistrerHistorique(liste: EntreeHistorique[]): void {
  try {
    writeJson(CLE_HISTORIQUE, liste)
  } catch {
    // A full or disabled storage keeps the history for this session only.
  }
}
