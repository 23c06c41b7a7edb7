import { hasAnyInput } from './contenu'
import { useWorkspacesStore } from './workspaces'

// Opening a stored dossier (from the dossiers list, or from a plate typed in the reference field)
// by the workspace manager's rules: a dossier already open in a tab activates that tab (two
// copies would each be saved over the other); otherwise it is read into the active tab when that
// tab is empty, else into a new tab, which at ten tabs takes the place of one that can be closed
// without losing work. Resolves to false when ten tabs are open and none can be closed.

export const TEXTE_DIX_ONGLETS =
  'Dix espaces sont ouverts avec des saisies non sauvegardées : fermez-en un pour ouvrir ce dossier.'

export async function ouvrirDossier(ref: string): Promise<boolean> {
  const store = useWorkspacesStore()
  const ouvert = store.workspaces.find((w) => w.ref === ref)
  if (ouvert) {
    store.activate(ouvert.id)
    return true
  }
  const actif = store.activeWs
  const ws = actif && actif.saveState === 'empty' && !hasAnyInput(actif) ? actif : await store.wsAdd()
  if (!ws) return false
  await store.loadByRef(ws, ref)
  return true
}
