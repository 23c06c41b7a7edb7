import { type Day } from '../domain/days'
import type { Periode } from '../domain/lignesSaisies'
import { USER_ID } from '../stores/identite'

// The shapes of the workspace manager: an open case in memory, its data, and
// the workspace list as stored; the limits and delays of the manager.

export type SaveState = 'empty' | 'loading' | 'saved' | 'dirty' | 'local' | 'error'

// A case's content. Its period rows are in normal form (read at the door, domain/periode.ts).
export interface WorkspaceData {
  periodes?: Periode[]
  periodesExpanded?: boolean
  commentaire?: string
  corrections?: Record<string, unknown>
  validationHidden?: boolean
  [membre: string]: unknown
}

export interface SaveError {
  code: string
  message: string
  at: string
  // the storage refused the write because it is full
  quota?: boolean
}

export interface Workspace {
  id: string
  label: string
  ref: string
  dateEffet: Day | null
  motoMode: boolean
  modeAN: boolean
  saveState: SaveState
  data: WorkspaceData
  lastActivated: number
  _version?: number | null
  _pendingData?: WorkspaceData | null
  _urlDate?: Day | null
  _lastError?: SaveError | null
  _sortCol?: string
  _sortDir?: string
  _antecTab?: string
}

export interface StoredWorkspace {
  id: string
  label: string
  ref: string
  dateEffet: string | null
  motoMode: boolean
  modeAN: boolean
  lastActivated: number
  localData?: WorkspaceData
  pendingData?: WorkspaceData
}

export interface StoredWorkspaceList {
  counter: number
  activeId: string | null
  workspaces: StoredWorkspace[]
}

export interface SmartCleanResult {
  closedSafe: number
  remainingUnsaved: number
  localRemaining: number
}

export const MAX_WS = 10
export const WS_LIST_KEY = `solvik_ws_${USER_ID}`
export const STALE_AFTER_MS = 72 * 60 * 60 * 1000
export const DELAI_COMMENTAIRE_MS = 800
export const DELAI_REESSAI_MS = 5000
export const LABEL_NOUVEAU = 'Nouveau'
export const VALIDATION_HIDDEN_DEFAULT = false
