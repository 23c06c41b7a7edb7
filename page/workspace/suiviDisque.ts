import { computed, ref } from 'vue'
import {
  DISQUE_ATTEINT,
  verifierDisque as verifierDisqueHote,
  type CauseDisque,
  type EtatDisque,
} from '../stores/disque'
import { createTimer } from '../ui/timer'
import type { EtatWorkspaces } from './etatWorkspaces'
import { DELAI_REESSAI_MS } from './workspaceTypes'

// What the last look at the disk found, for the workspace manager: while the disk is not reached
// nothing typed is kept, the header says why, and the host is asked again every 5 s.

export type SuiviDisque = ReturnType<typeof suiviDisque>

// `listeAReecrire` tells whether the workspace list still waits for a write that reaches the disk.
export function suiviDisque(etat: EtatWorkspaces, listeAReecrire: () => boolean) {
  const etatDisque = ref<EtatDisque>(DISQUE_ATTEINT)
  const disqueNonAtteint = computed<CauseDisque | null>(() => (etatDisque.value.atteint ? null : etatDisque.value.cause))
  const reessai = createTimer()
  // Set when the storage folder cannot be written at start: the engine may then not have read it
  // either and show an empty storage, so nothing is written for the rest of the page's life; a
  // folder made writable again is not overwritten with that view. The header says to restart.
  let ecrituresBloquees = false

  function noterDisque(nouvel: EtatDisque): void {
    etatDisque.value = nouvel
    if (nouvel.atteint || reessai.pending) return
    reessai.start(DELAI_REESSAI_MS, () => void reverifierDisque())
  }

  // While the disk is not reached the host is asked again every 5 s, so that the header clears
  // once room is made even when nothing waits to be written; what does wait is written again by
  // its own retry, whose confirmation then clears it.
  async function reverifierDisque(): Promise<void> {
    const nouvel = await verifierDisqueHote()
    const enAttente =
      ecrituresBloquees || listeAReecrire() || etat.workspaces.value.some((w) => w.saveState === 'error')
    if (nouvel.atteint && enAttente) return noterDisque(etatDisque.value)
    noterDisque(nouvel.atteint ? DISQUE_ATTEINT : nouvel)
  }

  // At start, before the stored workspaces are read: whether the disk takes the page's writes.
  async function verifierDisque(): Promise<EtatDisque> {
    const nouvel = await verifierDisqueHote()
    if (nouvel.cause === 'lecture-seule' || nouvel.cause === 'inaccessible') ecrituresBloquees = true
    noterDisque(nouvel)
    return nouvel
  }

  return {
    etatDisque,
    disqueNonAtteint,
    noterDisque,
    verifierDisque,
    ecrituresBloquees: () => ecrituresBloquees,
  }
}
