import type { Workspace } from '../workspace/workspaceTypes'
import { enAttenteDEnregistrement } from '../workspace/contenu'
import { useWorkspacesStore } from '../workspace/workspaces'

// The tabs that show dossiers about to leave the storage (deleted or archived): found before the
// broker confirms, so the question can name those holding unsaved input, then closed before any
// dossier is removed, so that no pending save writes one back.
//
//   ongletsDe(refs)       the open workspaces of these references
//   avecSaisieNonEnregistree(onglets)  those whose input is not yet written
//   fermerOnglets(refs)   closes them (their pending saves are dropped): before a delete
//   enregistrerEtFermer(refs)  saves each, then closes it (before an archive, which must hold
//                         the last input); gives the references whose save failed (left open)

export function ongletsDe(refs: readonly string[]): Workspace[] {
  const voulus = new Set(refs)
  return useWorkspacesStore().workspaces.filter((w) => w.ref !== '' && voulus.has(w.ref))
}

export function avecSaisieNonEnregistree(onglets: readonly Workspace[]): Workspace[] {
  return onglets.filter((w) => enAttenteDEnregistrement(w) || w.saveState === 'loading')
}

export function fermerOnglets(refs: readonly string[]): void {
  const store = useWorkspacesStore()
  for (const w of ongletsDe(refs)) store.doClose(w.id)
}

export async function enregistrerEtFermer(refs: readonly string[]): Promise<string[]> {
  const store = useWorkspacesStore()
  const echecs: string[] = []
  for (const w of ongletsDe(refs)) if (!(await store.closeAfterSave(w.id))) echecs.push(w.ref)
  return echecs
}
