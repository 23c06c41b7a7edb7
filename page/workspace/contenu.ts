import { estObjet } from '../domain/lecture'
import type { Workspace, WorkspaceData } from './workspaceTypes'

// What a workspace holds: whether anything was typed in it, whether it can be closed without
// losing work, and the content of a new case that a reference given to it carries over.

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
