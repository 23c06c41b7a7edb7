import { defineStore } from 'pinia'
import { ref } from 'vue'

// The offer to undo the last removal made by one click (a claim deleted, a period row cleared,
// dossiers deleted): a short text and the action that puts back what was removed, offered for a
// few seconds by the undo toast. A new offer replaces the one before; once gone an offer cannot be
// taken. The toast also carries the short note that tells how an undo went.
//
// API (stable):
//   proposer(texte, restaurer, delai?)   shows the offer; `restaurer` puts back what was removed
//   informer(texte)                      shows a note with nothing to undo
//   annuler()                            takes the offer shown: runs its action, hides it; false without one
//   retirer()                            hides the offer without taking it
//   offre                                the offer or note shown ({ id, texte, annulable }) or null

export const DELAI_ANNULATION_MS = 6000

export interface OffreAnnulation {
  // Grows with every offer, so that the toast shows a new one afresh.
  id: number
  texte: string
  // false for a note: nothing to undo
  annulable: boolean
}

export const useAnnulationStore = defineStore('solvik-annulation', () => {
  const offre = ref<OffreAnnulation | null>(null)
  let restaurer: (() => void) | null = null
  let minuterie: ReturnType<typeof setTimeout> | undefined
  let compteur = 0

  function retirer(): void {
    clearTimeout(minuterie)
    restaurer = null
    offre.value = null
  }

  function montrer(texte: string, action: (() => void) | null, delai: number): void {
    retirer()
    restaurer = action
    compteur += 1
    offre.value = { id: compteur, texte, annulable: action !== null }
    minuterie = setTimeout(retirer, delai)
  }

  function proposer(texte: string, action: () => void, delai = DELAI_ANNULATION_MS): void {
    montrer(texte, action, delai)
  }

  function informer(texte: string): void {
    montrer(texte, null, DELAI_ANNULATION_MS)
  }

  function annuler(): boolean {
    const action = restaurer
    retirer()
    if (!action) return false
    action()
    return true
  }

  return { offre, proposer, informer, annuler, retirer }
})
