import { defineStore } from 'pinia'
import { ref } from 'vue'
import { createTimer } from './timer'

// The offer to undo the last removal made by one click (a claim deleted, a period row cleared,
// dossiers deleted): a short text and the action that puts back what was removed, offered for a
// few seconds by the undo toast. A new offer replaces the one before; once gone an offer cannot be
// taken. The toast also carries the short note that tells how an undo went. The time runs only
// while the toast is neither pointed at nor focused, and starts again with at least a few seconds.
//
// API (stable):
//   proposer(texte, restaurer, delai?, options?)   shows the offer; `restaurer` puts back what was
//                     removed; options: `abandonner` runs when the offer goes without being taken,
//                     `focus` asks the toast to take the keyboard focus on its button
//   informer(texte)   shows a note with nothing to undo
//   annuler()         takes the offer shown: runs its action, hides it; false without one
//   retirer()         hides the offer without taking it
//   suspendre()       stops the time of the offer shown (the toast is pointed at or focused)
//   reprendre()       lets it run again
//   offre             the offer or note shown ({ id, texte, annulable, focus }) or null

export const DELAI_ANNULATION_MS = 6000
// What is left at least when the time runs again, to read the toast once more.
export const DELAI_REPRISE_MS = 3000

export interface OffreAnnulation {
  // Grows with every offer, so that the toast shows a new one afresh.
  id: number
  texte: string
  // false for a note: nothing to undo
  annulable: boolean
  // the toast takes the keyboard focus on its button
  focus: boolean
}

export interface OptionsOffre {
  abandonner?: () => void
  focus?: boolean
}

export const useAnnulationStore = defineStore('solvik-annulation', () => {
  const offre = ref<OffreAnnulation | null>(null)
  let restaurer: (() => void) | null = null
  let abandonner: (() => void) | null = null
  const timer = createTimer()
  let restant = 0
  let depart = 0
  let suspendue = false
  let compteur = 0

  function retirer(): void {
    timer.cancel()
    const abandon = abandonner
    restaurer = null
    abandonner = null
    suspendue = false
    offre.value = null
    abandon?.()
  }

  function lancer(delai: number): void {
    timer.cancel()
    restant = delai
    depart = Date.now()
    timer.start(delai, retirer)
  }

  function montrer(texte: string, action: (() => void) | null, delai: number, options: OptionsOffre): void {
    retirer()
    restaurer = action
    abandonner = options.abandonner ?? null
    compteur += 1
    offre.value = { id: compteur, texte, annulable: action !== null, focus: options.focus === true }
    lancer(delai)
  }

  function proposer(texte: string, action: () => void, delai = DELAI_ANNULATION_MS, options: OptionsOffre = {}): void {
    montrer(texte, action, delai, options)
  }

  function informer(texte: string): void {
    montrer(texte, null, DELAI_ANNULATION_MS, {})
  }

  function annuler(): boolean {
    const action = restaurer
    // Taken: what it would give up on going is no longer to be given up.
    abandonner = null
    retirer()
    if (!action) return false
    action()
    return true
  }

  function suspendre(): void {
    if (offre.value === null || suspendue) return
    timer.cancel()
    restant -= Date.now() - depart
    suspendue = true
  }

  function reprendre(): void {
    if (offre.value === null || !suspendue) return
    suspendue = false
    lancer(Math.max(restant, DELAI_REPRISE_MS))
  }

  return { offre, proposer, informer, annuler, retirer, suspendre, reprendre }
})
