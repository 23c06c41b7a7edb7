import { parseDateFR } from '../domain/formats'
import { estObjet } from '../domain/lecture'
import { nouvellePeriode, periodeLue, TEXTES_PERIODE, type Periode } from '../domain/lignesSaisies'
import type { Workspace } from './workspaceTypes'

export { nouvellePeriode }

// The rows of the periods table: kept at 20 at least, normalised, sorted, and
// grouped by registration plate for the timeline colours. Pure functions over
// the workspace record; the operations that report changes are in
// periodOperations.ts.

export const NB_PERIODES = 20
export const NB_PERIODES_REDUIT = 10

export const IMMAT_COLORS: readonly string[] = [
  '#6366f1',
  '#f59e0b',
  '#ec4899',
  '#8b5cf6',
  '#0ea5e9',
  '#f97316',
  '#06b6d4',
  '#a78bfa',
]

export type ColonneTri = 'type' | 'debut' | 'fin' | 'mois' | 'echeance' | 'immat'
export type SensTri = 'asc' | 'desc'

export interface ImmatGroup {
  immat: string
  color: string
}

// The rows of the record in normal form, for the rules: a row put in the record past the door and
// not in normal form is read as a copy in normal form. A pure read.
export function periodesNormales(ws: Workspace): readonly Periode[] {
  const stockees: unknown[] = Array.isArray(ws.data.periodes) ? ws.data.periodes : []
  return stockees.every(estNormale) ? stockees : stockees.map(periodeLue)
}

// The rows of the table, 20 at least: those of the record, then untouched rows. A pure read, for
// what the screen computes; the rows added are not in the record until a write brings it there.
export function periodesDe(ws: Workspace): readonly Periode[] {
  const lues = periodesNormales(ws)
  if (lues.length >= NB_PERIODES) return lues
  return [...lues, ...Array.from({ length: NB_PERIODES - lues.length }, nouvellePeriode)]
}

// Brings `data.periodes` to at least 20 rows in normal form, for a period operation about to
// write. Rows come in normal form through the door (donneesLues); one put in the record another
// way is brought to it here.
export function ensurePeriodes(ws: Workspace): Periode[] {
  const actuelles: unknown[] = Array.isArray(ws.data.periodes) ? ws.data.periodes : []
  const normales = actuelles.every(estNormale)
  if (actuelles !== ws.data.periodes || actuelles.length < NB_PERIODES || !normales) {
    const longueur = Math.max(actuelles.length, NB_PERIODES)
    ws.data.periodes = Array.from({ length: longueur }, (_, i) => {
      const p = actuelles[i]
      if (!estObjet(p)) return nouvellePeriode()
      // in place, so that a row keeps its identity for the screen that shows it
      return estNormale(p) ? p : Object.assign(p, periodeLue(p))
    })
  }
  return ws.data.periodes as Periode[]
}

function estNormale(p: unknown): p is Periode {
  return estObjet(p) && typeof p.type === 'string' && TEXTES_PERIODE.every((k) => typeof p[k] === 'string')
}

// Rows shown: 10, or every row (20 at least) once expanded.
export function lignesVisibles(ws: Workspace): number {
  const n = Array.isArray(ws.data.periodes) ? ws.data.periodes.length : NB_PERIODES
  return ws.data.periodesExpanded === true ? Math.max(n, NB_PERIODES) : NB_PERIODES_REDUIT
}

export function estVidePourTri(p: Periode): boolean {
  return !p.debut && !p.fin && !p.indicatif
}

export function aUnContenu(p: Periode): boolean {
  return TEXTES_PERIODE.some((k) => p[k] !== '')
}

export function normalizeEcheance(text: string | null | undefined): string {
  if (text === null || text === undefined) return ''
  const compact = String(text).replace(/\s+/g, '')
  if (compact === '') return ''
  let jour: string
  let mois: string
  if (/^(\d{4}|\d{6}|\d{8})$/.test(compact)) {
    jour = compact.slice(0, 2)
    mois = compact.slice(2, 4)
  } else {
    const parties = compact.split(/[/.-]/)
    if (parties.length < 2) return text
    jour = parties[0].padStart(2, '0')
    mois = parties[1].padStart(2, '0')
  }
  const j = /^\d+/.exec(jour)
  const m = /^\d+/.exec(mois)
  if (!j || !m) return text
  const nj = Number.parseInt(j[0], 10)
  const nm = Number.parseInt(m[0], 10)
  if (nj < 1 || nj > 31 || nm < 1 || nm > 12) return text
  return `${String(nj).padStart(2, '0')}/${String(nm).padStart(2, '0')}`
}

// An anniversary in its normal form as month * 100 + day, or null.
function cleEcheance(texte: string): number | null {
  const m = /^(\d{2})\/(\d{2})$/.exec(texte)
  if (!m) return null
  const jour = Number(m[1])
  const mois = Number(m[2])
  if (jour < 1 || jour > 31 || mois < 1 || mois > 12) return null
  return mois * 100 + jour
}

export function getImmatColor(index: number): string {
  const n = IMMAT_COLORS.length
  return IMMAT_COLORS[((index % n) + n) % n]
}

export function getImmatGroups(ws: Workspace): ImmatGroup[] {
  const plaques: string[] = []
  for (const p of periodesDe(ws)) {
    if (!p.debut || !p.fin) continue
    const immat = p.immat.trim().toUpperCase()
    if (immat && !plaques.includes(immat)) plaques.push(immat)
  }
  return plaques.map((immat, i) => ({ immat, color: getImmatColor(i) }))
}

// Readable values first, in their order; unreadable ones after, equal.
function comparerLisibles(a: number | null, b: number | null): number {
  if (a !== null && b !== null) return a - b
  if (a !== null) return -1
  if (b !== null) return 1
  return 0
}

export type MoisDeLigne = (p: Periode) => number

function comparerSurColonne(a: Periode, b: Periode, colonne: ColonneTri, mois: MoisDeLigne): number {
  switch (colonne) {
    case 'debut':
    case 'fin':
      return comparerLisibles(parseDateFR(a[colonne]), parseDateFR(b[colonne]))
    case 'echeance':
      return comparerLisibles(cleEcheance(a.echeance), cleEcheance(b.echeance))
    case 'mois':
      return mois(a) - mois(b)
    case 'type':
    case 'immat':
      return a[colonne].localeCompare(b[colonne])
  }
}

// Sorts the rows in place, stable; empty rows stay last in both directions.
export function trierLignes(lignes: Periode[], colonne: ColonneTri, sens: SensTri, mois: MoisDeLigne): void {
  const signe = sens === 'desc' ? -1 : 1
  lignes.sort((a, b) => {
    const videA = estVidePourTri(a)
    const videB = estVidePourTri(b)
    if (videA || videB) return Number(videA) - Number(videB)
    return signe * comparerSurColonne(a, b, colonne, mois)
  })
}

// An untouched row: type "auto" (or none) and every text empty or missing.
function estLigneNeuve(p: unknown): boolean {
  if (!estObjet(p)) return false
  const type = p.type === undefined ? 'auto' : p.type
  return type === 'auto' && TEXTES_PERIODE.every((k) => p[k] === undefined || p[k] === '')
}

// The rows as saved in a dossier: untouched rows at the end are left out (the table pads the
// list back to 20 on load), so that each stored dossier carries only what was typed. Rows in
// the middle keep their places.
export function periodesAEnregistrer(periodes: unknown): unknown {
  if (!Array.isArray(periodes)) return periodes
  let fin = periodes.length
  while (fin > 0 && estLigneNeuve(periodes[fin - 1])) fin -= 1
  return periodes.slice(0, fin)
}
