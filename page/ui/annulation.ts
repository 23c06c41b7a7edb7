import { defineStore } from 'pinia'
import { ref } from 'vue'

// The offer to undo the last removal made by one click (a claim deleted, a period row cleared):
// a short text and the action that puts back what was removed, offered for a few seconds by the
// undo toast. A new offer replaces the one before; once gone an offer cannot be taken.
//
// API (stable):
//   proposer(texte, restaurer)   shows the offer; `restaurer` puts back what was removed
//   annuler()                    takes the offer shown: runs its action, hides it; false without one
//   retirer()                    hides the offer without taking it
//   offre                        the offer shown ({ id, texte }) or null

export const DELAI_ANNULATION_MS = 6000

export interface OffreAnnulation {
  // Grows with every offer, so that the toast shows a new one afresh.
  id: number
  texte: string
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

  function proposer(texte: string, action: () => void): void {
    retirer()
    restaurer = action
    compteur += 1
    offre.value = { id: compteur, texte }
    minuterie = setTimeout(retirer, DELAI_ANNULATION_MS)
  }

  function annuler(): boolean {
    const action = restaurer
    retirer()
    if (!action) return false
    action()
    return true
  }

  return { offre, proposer, annuler, retirer }
})
