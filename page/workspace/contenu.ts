import { estObjet } from '../domain/lecture'
import type { Workspace, WorkspaceData } from './workspaceTypes'

// What a workspace holds: whether anything was typed in it, whether it can be closed without
// losing work, which tab makes room for a new one, and the content of a new case that a reference
// given to it carries over.

function nonVide(v: unknown): boolean {
  return v !== undefined && v !== null && String(v) !== ''
}

// A correction counts as input when it holds a non-blank text, a non-empty
// claim list or any other value.
function correctionRenseignee(v: unknown): boolean {
  if (typeof v === 'string') return v.trim() !== ''
  if (Array.isArray(v)) return v.length > 0
  return v !== undefined && v !== null
}

export function hasAnyInput(ws: Workspace | null | undefined): boolean {
  if (!ws) return false
  if (ws.ref || ws.dateEffet !== null) return true
  if (typeof ws.data.commentaire === 'string' && ws.data.commentaire.trim() !== '') return true
  const periodes = Array.isArray(ws.data.periodes) ? ws.data.periodes : []
  if (periodes.some((p) => nonVide(p?.debut) || nonVide(p?.fin) || nonVide(p?.indicatif))) return true
  const corrections = ws.data.corrections
  return estObjet(corrections) && Object.values(corrections).some(correctionRenseignee)
}

export function isSafeToClose(ws: Workspace | null | undefined): boolean {
  if (!ws || ws._pendingData) return false
  return ws.saveState === 'empty' || (ws.saveState === 'saved' && ws.ref !== '')
}

// A new case whose content only the workspace list keeps: stored there ("local"), or waiting for
// a write of the list that the storage refused ("error") or that is under way ("dirty").
export function estAffaireNouvelle(ws: Workspace): boolean {
  return ws.ref === '' && (ws.saveState === 'local' || ws.saveState === 'dirty' || ws.saveState === 'error')
}

// A referenced case whose last change is not saved yet: the save is under way, waits for its
// delay, or failed and waits for its retry.
export function enAttenteDEnregistrement(ws: Workspace): boolean {
  return ws.saveState === 'dirty' || ws.saveState === 'error'
}

// The tab closed to open an eleventh one: never the active one; among the others, the least
// recently activated that is empty, else saved, else a dossier whose save is to be made first.
// Null when every other one is a new case or loading.
export function victimeDEviction(workspaces: readonly Workspace[], actifId: string | null): Workspace | null {
  const candidats = workspaces
    .filter((w) => w.id !== actifId)
    .sort((a, b) => (a.lastActivated || 0) - (b.lastActivated || 0))
  return (
    candidats.find((w) => w.saveState === 'empty' && isSafeToClose(w)) ??
    candidats.find((w) => w.saveState === 'saved' && w.ref !== '') ??
    candidats.find((w) => w.ref !== '' && enAttenteDEnregistrement(w)) ??
    null
  )
}

export interface ContenuReporte {
  data: WorkspaceData
  dateEffet: Workspace['dateEffet']
}

// A new case kept on this device carries its content and date into the reference given to it
// when that reference has no dossier yet; null when there is nothing to carry.
export function contenuAReporter(ws: Workspace): ContenuReporte | null {
  if (!estAffaireNouvelle(ws) || Object.keys(ws.data).length === 0) return null
  return { data: { ...ws.data }, dateEffet: ws.dateEffet }
}
