import { dayFromIso, dayToIso, type Day } from '../domain/days'
import { objetOuVide } from '../domain/lecture'
import { periodesAEnregistrer } from './periodes'
import { donneesLues } from './workspaceList'
import type { Workspace, WorkspaceData } from './workspaceTypes'

// The dossier format: the data of a referenced workspace as written to the contracts store,
// and how a stored dossier's data becomes a workspace's date, moto mode and content again.
// The date and moto mode come first; untouched period rows at the end are left out.

export interface DossierLu {
  dateEffet: Day | null
  motoMode: boolean
  data: WorkspaceData
}

export function dossierAEnregistrer(ws: Workspace): Record<string, unknown> {
  return {
    dateEffet: ws.dateEffet === null ? null : dayToIso(ws.dateEffet),
    motoMode: ws.motoMode,
    ...ws.data,
    ...('periodes' in ws.data ? { periodes: periodesAEnregistrer(ws.data.periodes) } : {}),
  }
}

// Stored data of any shape reads as a dossier: a date that is not an ISO day reads as none,
// moto mode only when it is true, and the rest as the workspace's content.
export function dossierLu(stocke: unknown): DossierLu {
  const { dateEffet, motoMode, ...reste } = objetOuVide(stocke)
  return { dateEffet: dayFromIso(dateEffet), motoMode: motoMode === true, data: donneesLues(reste) }
}
