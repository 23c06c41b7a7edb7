import { getContrat, saveContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { hasAnyInput } from './contenu'
import { dossierAEnregistrer } from './dossier'
import type { EtatWorkspaces } from './etatWorkspaces'
import { ouvertsALaRestauration } from './listeRestauree'
import { lireListe, resteApresRestauration, workspaceRestaure } from './workspaceList'
import type { Workspace } from './workspaceTypes'

// The restore of the stored workspace list at start, for the workspace manager. A restored list
// never opens more than ten workspaces: the others are closed once what they hold is filed as a
// dossier (unsaved content under its reference, a new case under a reference of its own,
// "AFFAIRE-NOUVELLE-<n>"); one that cannot be filed stays open.

// A reference no dossier is stored under, for a new case filed at restore.
async function referenceLibre(numero: number): Promise<string> {
  for (let suffixe = 0; ; suffixe++) {
    const reference = `AFFAIRE-NOUVELLE-${numero}${suffixe > 0 ? `-${suffixe}` : ''}`
    if (!(await getContrat(USER_ID, reference))) return reference
  }
}

// Files what a workspace that will not be opened holds; false when it holds content that could
// not be filed (it then stays open).
async function classerALaRestauration(ws: Workspace): Promise<boolean> {
  try {
    if (ws.ref && ws._pendingData) {
      await saveContrat(USER_ID, ws.ref, dossierAEnregistrer({ ...ws, data: ws._pendingData }))
      return true
    }
    if (!ws.ref && ws.saveState === 'local' && hasAnyInput(ws)) {
      const reference = await referenceLibre(Number(ws.id.replace(/\D/g, '')) || 0)
      await saveContrat(USER_ID, reference, dossierAEnregistrer(ws))
      console.warn('[antecedents] restore: new case filed as', reference)
    }
    return true
  } catch (err) {
    console.error('[antecedents] restore: could not file a workspace beyond ten:', ws.id, err)
    return false
  }
}

export function restauration(
  etat: EtatWorkspaces,
  persist: () => boolean,
  loadByRef: (ws: Workspace, texte: string) => Promise<void>,
) {
  const { workspaces, activeWsId, counter } = etat

  function choisirActif(voulu: unknown): string | null {
    const trouve = workspaces.value.find((w) => w.id === voulu)
    return (trouve ?? workspaces.value[0])?.id ?? null
  }

  // At most MAX_WS restored workspaces are opened; the others are closed once filed.
  async function limiterOuverts(): Promise<void> {
    const { ouverts, fermes } = ouvertsALaRestauration(workspaces.value, activeWsId.value)
    if (fermes.length === 0) return
    const restent = new Set<Workspace>(ouverts)
    for (const ws of fermes) if (!(await classerALaRestauration(ws))) restent.add(ws)
    workspaces.value = workspaces.value.filter((w) => restent.has(w))
    activeWsId.value = choisirActif(activeWsId.value)
    persist()
  }

  async function restoreFromLS(): Promise<boolean> {
    try {
      // Read here rather than through readJson so that unreadable text is reported.
      const liste = lireListe()
      if (!liste) return false
      counter.value = liste.counter
      workspaces.value = liste.entrees.map(workspaceRestaure)
      activeWsId.value = choisirActif(liste.activeId)

      const maintenant = Date.now()
      const gardes = workspaces.value.filter((w) => resteApresRestauration(w, activeWsId.value, maintenant))
      if (gardes.length < workspaces.value.length) {
        workspaces.value = gardes
        activeWsId.value = choisirActif(activeWsId.value)
      }
      await limiterOuverts()

      await Promise.all(workspaces.value.filter((w) => w.ref).map((w) => loadByRef(w, w.ref)))
      return true
    } catch (err) {
      console.error('[antecedents] restore failed:', err)
      return false
    }
  }

  return { restoreFromLS }
}
