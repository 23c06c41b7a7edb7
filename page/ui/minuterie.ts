import { getCurrentScope, onScopeDispose } from 'vue'

// A one-shot timer that can be started again: `lancer` replaces a run still pending, `annuler`
// drops it, `enCours` tells whether a run is pending.
//   creerMinuterie()   a timer of its own, for code outside components
//   useMinuterie()     in a component (or a store, a composable): also cancelled when it ends, so
//                      that no action runs on what was unmounted
export interface Minuterie {
  lancer(delai: number, action: () => void): void
  annuler(): void
  readonly enCours: boolean
}

export function creerMinuterie(): Minuterie {
  let attente: ReturnType<typeof setTimeout> | null = null
  const minuterie: Minuterie = {
    lancer(delai, action) {
      minuterie.annuler()
      attente = setTimeout(() => {
        attente = null
        action()
      }, delai)
    },
    annuler() {
      if (attente !== null) clearTimeout(attente)
      attente = null
    },
    get enCours() {
      return attente !== null
    },
  }
  return minuterie
}

export function useMinuterie(): Minuterie {
  const minuterie = creerMinuterie()
  if (getCurrentScope()) onScopeDispose(minuterie.annuler)
  return minuterie
}
