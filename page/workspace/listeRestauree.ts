import type { Objet } from '../domain/lecture'
import { MAX_WS, type Workspace } from './workspaceTypes'

// A workspace list read back (from storage, or from a backup through it) made fit for the tabs:
// every entry has an id of its own, the counter numbers new workspaces after every id in use,
// and at most MAX_WS workspaces are opened. Pure: the filing of the workspaces that are not
// opened is the manager's.
//
// API (stable):
//   NUMERO_ID_MAX                          the highest number an id "ws_<n>" may carry
//   numeroDId(id)                          the number in "ws_<n>", or 0
//   idsUniques(entrees, compteur, actif)   the entries with unique ids, the counter, the active id
//   ouvertsALaRestauration(ws, actifId)    which restored workspaces are opened and which are not

// Far beyond any count of tabs a broker opens, and far below the integers that numbers can no
// longer tell apart (2^53), where every new id would repeat the last one.
export const NUMERO_ID_MAX = 1_000_000_000

export function numeroDId(id: string): number {
  const m = /^ws_(\d{1,10})$/.exec(id)
  const n = m ? Number(m[1]) : 0
  return n <= NUMERO_ID_MAX ? n : 0
}

// An id that names a workspace as a number out of range, such as "ws_9007199254740993".
function numeroHorsLimite(id: string): boolean {
  return /^ws_\d+$/.test(id) && numeroDId(id) === 0
}

export interface IdsUniques {
  entrees: Objet[]
  counter: number
  activeId: unknown
}

// Two entries of one id would be one tab twice (the second case unreachable): the later ones, the
// entries without a text id and those numbered out of range are given new ids after the highest
// in use. A stored counter out of range comes back to the highest id in use.
export function idsUniques(entrees: readonly Objet[], compteurStocke: unknown, activeId: unknown): IdsUniques {
  const vus = new Set<string>()
  const aRenumeroter = entrees.map((e) => {
    const id = typeof e.id === 'string' ? e.id : null
    if (id === null || vus.has(id) || numeroHorsLimite(id)) return true
    vus.add(id)
    return false
  })
  const compteurValide =
    Number.isInteger(compteurStocke) && (compteurStocke as number) >= 0 && (compteurStocke as number) <= NUMERO_ID_MAX
  let counter = compteurValide ? (compteurStocke as number) : 0
  for (const id of vus) counter = Math.max(counter, numeroDId(id))
  let actif = activeId
  const renumerotees = entrees.map((e, i) => {
    if (!aRenumeroter[i]) return e
    counter += 1
    const id = `ws_${counter}`
    // The active id out of range names this entry when no entry kept it.
    if (typeof e.id === 'string' && e.id === activeId && !vus.has(e.id)) actif = id
    return { ...e, id }
  })
  return { entrees: renumerotees, counter, activeId: actif }
}

export interface Ouverture {
  ouverts: Workspace[]
  fermes: Workspace[]
}

// The active workspace, then the most recently activated ones, up to MAX_WS, in tab order.
export function ouvertsALaRestauration(workspaces: readonly Workspace[], actifId: string | null): Ouverture {
  if (workspaces.length <= MAX_WS) return { ouverts: [...workspaces], fermes: [] }
  const rang = (w: Workspace) => (w.id === actifId ? Infinity : w.lastActivated || 0)
  const ordre = workspaces.map((w, i) => ({ w, i })).sort((a, b) => rang(b.w) - rang(a.w) || a.i - b.i)
  const gardes = new Set(ordre.slice(0, MAX_WS).map((e) => e.w))
  return {
    ouverts: workspaces.filter((w) => gardes.has(w)),
    fermes: workspaces.filter((w) => !gardes.has(w)),
  }
}
