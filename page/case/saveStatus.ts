import { ref, watch, type Ref } from 'vue'
import { useTimer } from '../ui/timer'
import type { SaveState } from '../workspace/workspaceTypes'

// The save state as the panel shows it: "dirty" only once it has lasted 700 ms, so a quick save
// never flashes "Non sauvegardé"; any other state at once. Until then the panel says the save is
// under way: an edit not yet on disk is never labelled with the previous "Sauvegardé".

export const DELAI_NON_ENREGISTRE_MS = 700

export type EtatAffiche = SaveState | 'enregistrement'

export const LIBELLES_ETAT: Readonly<Record<EtatAffiche, string>> = {
  empty: '—',
  loading: 'Chargement…',
  saved: 'Sauvegardé',
  dirty: 'Non sauvegardé',
  local: 'Sauvegardé localement',
  error: 'Échec — réessai…',
  enregistrement: 'Enregistrement…',
}

export function useEtatAffiche(etat: () => SaveState): Ref<EtatAffiche> {
  const affiche = ref<EtatAffiche>(etat())
  const timer = useTimer()

  watch(etat, (nouvel) => {
    timer.cancel()
    if (nouvel !== 'dirty') {
      affiche.value = nouvel
      return
    }
    if (affiche.value !== 'dirty') affiche.value = 'enregistrement'
    timer.start(DELAI_NON_ENREGISTRE_MS, () => {
      affiche.value = 'dirty'
    })
  })
  return affiche
}
