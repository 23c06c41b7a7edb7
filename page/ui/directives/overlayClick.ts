import type { Directive } from 'vue'
import { lockScroll, unlockScroll } from '../scrollLock'

// Closes a modal when its dimmed background is clicked, and locks the page
// scroll while the modal is visible. A press that starts inside the modal and
// is released over the background does not count as a background click.

type Gestionnaire = () => void

interface EtatOverlay {
  verrouille: boolean
  dispose: boolean
  gestionnaire: Gestionnaire | null
  pressionSurFond: boolean
  surPression: (e: Event) => void
  surClic: (e: Event) => void
  observateur: MutationObserver
}

const etats = new WeakMap<HTMLElement, EtatOverlay>()

function estVisible(el: HTMLElement): boolean {
  return !el.hidden && getComputedStyle(el).display !== 'none'
}

function verifierVisibilite(el: HTMLElement): void {
  const etat = etats.get(el)
  if (!etat || etat.dispose) return
  const visible = estVisible(el)
  if (visible && !etat.verrouille) {
    lockScroll()
    etat.verrouille = true
  } else if (!visible && etat.verrouille) {
    unlockScroll()
    etat.verrouille = false
  }
}

function enGestionnaire(valeur: unknown): Gestionnaire | null {
  return typeof valeur === 'function' ? (valeur as Gestionnaire) : null
}

export const vOverlayClick: Directive<HTMLElement, unknown> = {
  mounted(el, binding) {
    const etat: EtatOverlay = {
      verrouille: false,
      dispose: false,
      gestionnaire: enGestionnaire(binding.value),
      pressionSurFond: false,
      surPression: (e) => {
        etat.pressionSurFond = e.target === el
      },
      surClic: (e) => {
        const depuisLeFond = etat.pressionSurFond
        etat.pressionSurFond = false
        if (e.target === el && depuisLeFond) etat.gestionnaire?.()
      },
      observateur: new MutationObserver(() => verifierVisibilite(el)),
    }
    etats.set(el, etat)
    el.addEventListener('pointerdown', etat.surPression)
    el.addEventListener('click', etat.surClic)
    etat.observateur.observe(el, { attributes: true, attributeFilter: ['style', 'class', 'hidden'] })
    queueMicrotask(() => verifierVisibilite(el))
  },
  updated(el, binding) {
    const etat = etats.get(el)
    if (!etat) return
    etat.gestionnaire = enGestionnaire(binding.value)
    queueMicrotask(() => verifierVisibilite(el))
  },
  beforeUnmount(el) {
    const etat = etats.get(el)
    if (!etat) return
    etat.dispose = true
    el.removeEventListener('pointerdown', etat.surPression)
    el.removeEventListener('click', etat.surClic)
    etat.observateur.disconnect()
    if (etat.verrouille) {
      unlockScroll()
      etat.verrouille = false
    }
    etats.delete(el)
  },
}
