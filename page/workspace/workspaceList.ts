import { dayFromIso, dayToIso } from '../domain/days'
import { estObjet, objetOuVide } from '../domain/lecture'
import { writeJson } from '../stores/storage'
import {
  LABEL_NOUVEAU,
  STALE_AFTER_MS,
  VALIDATION_HIDDEN_DEFAULT,
  WS_LIST_KEY,
  type StoredWorkspace,
  type StoredWorkspaceList,
  type Workspace,
  type WorkspaceData,
} from './workspaceTypes'

// The workspace list in local storage: what an open workspace writes into it,
// how a stored entry becomes a workspace again, and which entries a restore
// keeps. Pure apart from the two functions that read and write the key.

export function enAttenteDEnregistrement(ws: Workspace): boolean {
  return ws.saveState === 'dirty' || ws.saveState === 'error'
}

// Workspace data read from storage: a plain object, or an empty one.
export function donneesLues(v: unknown): WorkspaceData {
  return objetOuVide(v) as WorkspaceData
}

export function entreeDeListe(ws: Workspace): StoredWorkspace {
  const entree: StoredWorkspace = {
    id: ws.id,
    label: ws.label,
    ref: ws.ref,
    dateEffet: ws.dateEffet === null ? null : dayToIso(ws.dateEffet),
    motoMode: ws.motoMode === true,
    modeAN: ws.modeAN === true,
    lastActivated: ws.lastActivated || 0,
  }
  if (!ws.ref && ws.saveState === 'local') entree.localData = ws.data
  else if (ws.ref && enAttenteDEnregistrement(ws)) entree.pendingData = ws.data
  // Unsaved content brought back by restore whose load has not succeeded yet.
  else if (ws.ref && ws._pendingData) entree.pendingData = ws._pendingData
  return entree
}

export function workspaceRestaure(e: Record<string, unknown>): Workspace {
  const ref = typeof e.ref === 'string' ? e.ref : ''
  const dateEffet = dayFromIso(e.dateEffet)
  const local = !ref && estObjet(e.localData)
  const data = local ? donneesLues(e.localData) : {}
  data.validationHidden = VALIDATION_HIDDEN_DEFAULT
  return {
    id: String(e.id),
    label: typeof e.label === 'string' ? e.label : LABEL_NOUVEAU,
    ref,
    dateEffet,
    motoMode: e.motoMode === true,
    modeAN: e.modeAN === true,
    saveState: local ? 'local' : 'empty',
    data,
    lastActivated: typeof e.lastActivated === 'number' ? e.lastActivated : 0,
    _version: null,
    _pendingData: !local && estObjet(e.pendingData) ? donneesLues(e.pendingData) : null,
    _urlDate: dateEffet,
  }
}

// The number in an id "ws_<n>", or 0.
export function numeroDId(id: string): number {
  const m = /^ws_(\d+)$/.exec(id)
  return m ? Number(m[1]) : 0
}

export function resteApresRestauration(ws: Workspace, activeId: string | null, maintenant: number): boolean {
  if (ws.id === activeId || ws.lastActivated <= 0) return true
  if (maintenant - ws.lastActivated <= STALE_AFTER_MS) return true
  if (ws.ref) return ws._pendingData !== null && ws._pendingData !== undefined
  return ws.saveState !== 'empty'
}

export interface ListeLue {
  counter: number
  activeId: unknown
  entrees: Record<string, unknown>[]
}

// The stored list, or null when there is none with a usable entry. Throws on
// unreadable text so that the caller can report it.
export function lireListe(): ListeLue | null {
  const texte = globalThis.localStorage.getItem(WS_LIST_KEY)
  const stocke: unknown = texte === null ? null : JSON.parse(texte)
  if (!estObjet(stocke) || !Array.isArray(stocke.workspaces)) return null
  const entrees = stocke.workspaces.filter(
    (e): e is Record<string, unknown> => estObjet(e) && typeof e.id === 'string',
  )
  if (entrees.length === 0) return null
  // Never below the highest restored id, so a new id cannot repeat one.
  const compteurStocke = Number.isInteger(stocke.counter) ? (stocke.counter as number) : 0
  const counter = Math.max(compteurStocke, ...entrees.map((e) => numeroDId(e.id as string)))
  return { counter, activeId: stocke.activeId, entrees }
}

export function listeAStocker(
  counter: number,
  activeId: string | null,
  workspaces: readonly Workspace[],
): StoredWorkspaceList {
  return { counter, activeId, workspaces: workspaces.map(entreeDeListe) }
}

export function ecrireListe(counter: number, activeId: string | null, workspaces: readonly Workspace[]): void {
  writeJson(WS_LIST_KEY, listeAStocker(counter, activeId, workspaces))
}
