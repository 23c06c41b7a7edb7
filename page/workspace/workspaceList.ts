import { dayFromIso, dayToIso } from '../domain/days'
import { estObjet, objetOuVide } from '../domain/lecture'
import { periodesLues } from '../domain/lignesSaisies'
import { normaliserReference } from '../domain/reference'
import { defautDeValeurs } from '../domain/valeurStockable'
import { rewriteJson, writeJson } from '../stores/storage'
import { enAttenteDEnregistrement, estAffaireNouvelle } from './contenu'
import { idsUniques } from './listeRestauree'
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

// Workspace data read from storage (the workspace list, a dossier loaded or restored): a plain
// object, or an empty one, whose period rows are in normal form. A member nested too deep or too
// large to be written again is left out (and logged): kept, it would make every later write of
// the list or the dossier fail.
export function donneesLues(v: unknown): WorkspaceData {
  const objet = objetOuVide(v)
  const refuses = Object.keys(objet).filter((cle) => defautDeValeurs([objet[cle]]) !== null)
  if (refuses.length > 0) console.error('[antecedents] stored members left out, too deep or too large:', refuses.join(', '))
  const gardes = Object.fromEntries(Object.entries(objet).filter(([cle]) => !refuses.includes(cle)))
  if ('periodes' in gardes) gardes.periodes = periodesLues(gardes.periodes)
  return gardes as WorkspaceData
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
  if (estAffaireNouvelle(ws)) entree.localData = ws.data
  else if (ws.ref && enAttenteDEnregistrement(ws)) entree.pendingData = ws.data
  // Unsaved content brought back by restore whose load has not succeeded yet.
  else if (ws.ref && ws._pendingData) entree.pendingData = ws._pendingData
  return entree
}

// A reference read back (a backup may hold one typed by hand) is put in normal form; unsaved
// content typed under a reference not in normal form could then land on another dossier (the
// dossier of "casse" beside "CASSE" is stored as "CASSE-DOUBLON-2"), so it comes back as a new case.
export function workspaceRestaure(e: Record<string, unknown>): Workspace {
  const brute = typeof e.ref === 'string' ? e.ref : ''
  const orpheline = brute !== normaliserReference(brute) && estObjet(e.pendingData)
  const ref = orpheline ? '' : normaliserReference(brute)
  const contenuLocal = orpheline ? e.pendingData : e.localData
  const dateEffet = dayFromIso(e.dateEffet)
  const local = !ref && estObjet(contenuLocal)
  const data = local ? donneesLues(contenuLocal) : {}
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
  const objets = stocke.workspaces.filter(estObjet)
  if (objets.length === 0) return null
  // Each entry an id of its own, and the counter never below the highest, so a new id cannot
  // repeat one.
  return idsUniques(objets, stocke.counter, stocke.activeId)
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

// The same write, made again even when the text is stored already (after a write the disk refused).
export function reecrireListe(counter: number, activeId: string | null, workspaces: readonly Workspace[]): void {
  rewriteJson(WS_LIST_KEY, listeAStocker(counter, activeId, workspaces))
}

// Whether the stored list is, blanks at its end aside, this text.
export function listeStockeeEst(texte: string): boolean {
  return globalThis.localStorage.getItem(WS_LIST_KEY)?.trimEnd() === texte
}
