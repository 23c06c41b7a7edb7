import type { StoredWorkspace, StoredWorkspaceList } from '../workspace/workspaceTypes'

// For tests: the workspace list as the store writes it to local storage. An entry is a new
// empty case unless told otherwise; the list's counter defaults to its number of entries and
// its active id to its first entry.

export function entreeStockee(id: string, champs: Partial<StoredWorkspace> = {}): StoredWorkspace {
  return { id, label: 'Nouveau', ref: '', dateEffet: null, motoMode: false, modeAN: false, lastActivated: 0, ...champs }
}

export function listeStockee(
  workspaces: StoredWorkspace[],
  champs: Partial<Omit<StoredWorkspaceList, 'workspaces'>> = {},
): StoredWorkspaceList {
  return { counter: workspaces.length, activeId: workspaces[0]?.id ?? null, ...champs, workspaces }
}
