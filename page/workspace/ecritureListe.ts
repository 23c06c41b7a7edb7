import { ref } from 'vue'
import { confirmerSurDisque, verificationInstallee } from '../stores/disque'
import { estStockagePlein } from '../stores/quota'
import { createTimer } from '../ui/timer'
import { estAffaireNouvelle } from './contenu'
import type { EtatWorkspaces } from './etatWorkspaces'
import type { SuiviDisque } from './suiviDisque'
import { ecrireListe, listeAStocker, listeStockeeEst, reecrireListe } from './workspaceList'
import { DELAI_REESSAI_MS, type StoredWorkspaceList } from './workspaceTypes'

// The writing of the workspace list, for the workspace manager. A new case lives only in that
// list: its state follows the outcome of the list's write ("local" once written, "error" when the
// storage refused it), and a refused write is tried again every 5 s until it succeeds.

export type EcritureListe = ReturnType<typeof ecritureListe>

export function ecritureListe(etat: EtatWorkspaces, disque: SuiviDisque) {
  const { workspaces, activeWsId, counter, saveTimers } = etat
  // The storage refused the last write of the workspace list because it is full.
  const listeRefusee = ref(false)
  // The last write of the workspace list failed, whatever the reason; retried by its own timer.
  const listeNonEcrite = ref(false)
  const reessai = createTimer()
  // The list's next write must reach the engine even when its text is unchanged.
  let listeAReecrire = false
  let confirmationsListe = 0
  // The last check started has not answered yet.
  let confirmationEnCours = false

  // New cases whose content the list just written holds: "local" once it reached the disk,
  // "error" when it did not (the list is then written again in 5 s). Only the last write's check
  // decides; a case changed since keeps its state for the next one. A check under way reads back
  // a text this write replaced: this write is checked in its place, even when no case waits on it.
  function confirmerListe(): void {
    const enAttente = workspaces.value.filter(
      (w) => !w.ref && estAffaireNouvelle(w) && (w.saveState === 'dirty' || w.saveState === 'error'),
    )
    if (enAttente.length === 0 && !listeAReecrire && !confirmationEnCours) return
    const revisions = new Map(enAttente.map((w) => [w.id, saveTimers.revision(w.id)]))
    const texte = JSON.stringify(listeAStocker(counter.value, activeWsId.value, workspaces.value))
    const numero = ++confirmationsListe
    confirmationEnCours = true
    void confirmerSurDisque(() => listeStockeeEst(texte)).then((etatDisque) => {
      if (numero !== confirmationsListe) return
      confirmationEnCours = false
      disque.noterDisque(etatDisque)
      listeAReecrire = !etatDisque.atteint
      for (const w of enAttente) {
        if (w.ref || !workspaces.value.includes(w) || saveTimers.revision(w.id) !== revisions.get(w.id)) continue
        w.saveState = etatDisque.atteint ? 'local' : 'error'
      }
      if (!etatDisque.atteint) planifierReessaiListe()
    })
  }

  function annulerReessaiListe(): void {
    reessai.cancel()
  }

  function planifierReessaiListe(): void {
    if (reessai.pending || etat.suspendu) return
    reessai.start(DELAI_REESSAI_MS, persist)
  }

  // New cases take their state from the outcome of the write that holds their content.
  function noterEcritureListe(reussie: boolean): void {
    for (const w of workspaces.value) {
      if (w.ref || !estAffaireNouvelle(w)) continue
      if (reussie) w.saveState = 'local'
      else if (w.saveState === 'dirty') w.saveState = 'error'
    }
  }

  // Writes the workspace list; true when it is stored.
  function persist(): boolean {
    if (etat.suspendu) return false
    if (disque.ecrituresBloquees()) {
      noterEcritureListe(false)
      return false
    }
    try {
      if (listeAReecrire) reecrireListe(counter.value, activeWsId.value, workspaces.value)
      else ecrireListe(counter.value, activeWsId.value, workspaces.value)
    } catch (err) {
      listeRefusee.value = estStockagePlein(err)
      listeNonEcrite.value = true
      console.error('[antecedents] persist failed:', err)
      noterEcritureListe(false)
      planifierReessaiListe()
      return false
    }
    listeRefusee.value = false
    listeNonEcrite.value = false
    annulerReessaiListe()
    if (verificationInstallee()) confirmerListe()
    else noterEcritureListe(true)
    return true
  }

  // The workspace list as `persist` writes it, from memory: it holds the unsaved content even when
  // the storage refused the last write.
  function listeActuelle(): StoredWorkspaceList {
    return listeAStocker(counter.value, activeWsId.value, workspaces.value)
  }

  return {
    listeRefusee,
    listeNonEcrite,
    persist,
    annulerReessaiListe,
    listeActuelle,
    listeAReecrire: () => listeAReecrire,
  }
}
