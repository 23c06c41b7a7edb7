import { defineStore } from 'pinia'
import { computed } from 'vue'
import { hasAnyInput, isSafeToClose } from './contenu'
import { chargement } from './chargement'
import { ecritureListe } from './ecritureListe'
import { enregistrementDossiers } from './enregistrement'
import { etatWorkspaces } from './etatWorkspaces'
import { onglets } from './onglets'
import { restauration } from './restauration'
import { suiviDisque } from './suiviDisque'
import { MAX_WS, type Workspace } from './workspaceTypes'

// The workspace manager: the open cases (tabs), their save states, the saving of referenced
// cases to the contracts store, and the workspace list kept in local storage so that nothing
// typed is lost across reloads. Each job is a module of its own over the shared state
// (etatWorkspaces.ts):
// - ecritureListe.ts: writing the workspace list, where a new case lives, and retrying it;
// - enregistrement.ts: saving dossiers, retried every 5 s while the storage refuses them;
// - suiviDisque.ts: inside the host, whether the writes reach the disk (stores/disque.ts);
// - chargement.ts: loading a reference, after saving the dossier it leaves;
// - onglets.ts: opening, evicting, closing and clearing tabs;
// - restauration.ts: reading the stored list back at start, filing what cannot be a tab.
//
// Decisions where a save or an eviction could lose a case:
// - A save that precedes a close, an eviction or a switch of reference stops the operation when
//   it fails: the workspace stays open with its content, in state "error", and the save is
//   retried every 5 s (a dossier is never dropped because storage refused a write).
// - Inside the host a write counts as stored only once the engine's delay for writing it to disk
//   is over, it reads back as written and the host finds the disk writable with room: until then
//   a dossier stays "dirty" and a new case too; when the disk is not reached the state is
//   "error", the header says why, and the write is made again every 5 s.

export const useWorkspacesStore = defineStore('atc-workspaces', () => {
  const etat = etatWorkspaces()
  const { workspaces, activeWsId, counter, getWs } = etat
  // The disk's check asks the list whether it still waits for a write that reaches the disk.
  const disque = suiviDisque(etat, () => liste.listeAReecrire())
  const liste = ecritureListe(etat, disque)
  const { persist } = liste
  const enregistrement = enregistrementDossiers(etat, disque, persist)
  const tabs = onglets(etat, enregistrement, persist)
  const charge = chargement(etat, enregistrement, persist, tabs.activate)
  const { restoreFromLS } = restauration(etat, persist, charge.loadByRef)

  const activeWs = computed(() => workspaces.value.find((w) => w.id === activeWsId.value) ?? null)

  // True while a dossier or the workspace list cannot be written for want of space: the header
  // tells the broker what to do; the retries go on.
  const stockagePlein = computed(
    () =>
      liste.listeRefusee.value ||
      workspaces.value.some((w) => w.saveState === 'error' && w._lastError?.quota === true),
  )

  // True while something typed is not in local storage: the list or a dossier could not be
  // written. The header says so; the retries go on.
  const enregistrementEnEchec = computed(
    () => liste.listeNonEcrite.value || workspaces.value.some((w) => w.saveState === 'error'),
  )

  // Stops every write of the workspaces until `reprendre`: pending and retry saves are dropped.
  function suspendre(): void {
    etat.suspendu = true
    etat.saveTimers.annulerTout()
    liste.annulerReessaiListe()
  }

  // Writes again after a suspension that did not end in a reload: unsaved dossiers are saved.
  function reprendre(): void {
    etat.suspendu = false
    for (const w of enregistrement.dossiersNonEnregistres()) void enregistrement.saveWs(w)
    persist()
  }

  function toggleMoto(ws: Workspace): void {
    ws.motoMode = !ws.motoMode
    if (ws.saveState !== 'empty') enregistrement.markDirty(ws)
    persist()
  }

  return {
    workspaces,
    activeWsId,
    activeWs,
    counter,
    stockagePlein,
    enregistrementEnEchec,
    disqueNonAtteint: disque.disqueNonAtteint,
    verifierDisque: disque.verifierDisque,
    MAX_WS,
    getWs,
    hasAnyInput,
    isSafeToClose,
    persist,
    restoreFromLS,
    markDirty: enregistrement.markDirty,
    markDirtyDebounced: enregistrement.markDirtyDebounced,
    saveWs: enregistrement.saveWs,
    saveNow: enregistrement.saveNow,
    loadByRef: charge.loadByRef,
    ouvrirReference: charge.ouvrirReference,
    wsAdd: tabs.wsAdd,
    activate: tabs.activate,
    doClose: tabs.doClose,
    closeAfterSave: tabs.closeAfterSave,
    smartClean: tabs.smartClean,
    closeUnsaved: tabs.closeUnsaved,
    doClear: tabs.doClear,
    toggleMoto,
    enregistrerTout: enregistrement.enregistrerTout,
    listeActuelle: liste.listeActuelle,
    suspendre,
    reprendre,
  }
})
