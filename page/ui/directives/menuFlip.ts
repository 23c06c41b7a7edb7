import type { Directive } from 'vue'

// Keeps a drop-down menu or floating panel inside the window: an absolute menu
// opens upward when there is more room above; a fixed panel is pulled back in.

const MARGE = 8

interface EtatMenuFlip {
  ecart: string
  surRedimension: () => void
}

const etats = new WeakMap<HTMLElement, EtatMenuFlip>()

function annulerRetournement(el: HTMLElement): void {
  el.style.top = ''
  el.style.bottom = ''
  el.style.marginTop = ''
  el.style.marginBottom = ''
  el.style.transformOrigin = ''
}

function placerAbsolu(el: HTMLElement, ecart: string): void {
  annulerRetournement(el)
  const ancre = (el.offsetParent as HTMLElement | null) ?? el.parentElement
  if (!ancre) return
  const boiteAncre = ancre.getBoundingClientRect()
  const hauteur = el.getBoundingClientRect().height
  const placeDessous = window.innerHeight - boiteAncre.bottom
  const placeDessus = boiteAncre.top
  if (placeDessous < hauteur + MARGE && placeDessus > placeDessous) {
    el.style.top = 'auto'
    el.style.bottom = '100%'
    el.style.marginTop = '0'
    el.style.marginBottom = ecart || '4px'
    el.style.transformOrigin = 'bottom'
  }
}

function placerFixeParLeBas(el: HTMLElement, basActuel: number): void {
  const haut = el.getBoundingClientRect().top
  if (haut >= MARGE) return
  el.style.bottom = `${Math.max(MARGE, basActuel - (MARGE - haut))}px`
}

function placerFixe(el: HTMLElement): void {
  const boite = el.getBoundingClientRect()
  if (boite.bottom <= window.innerHeight - MARGE) return
  el.style.top = `${Math.max(MARGE, window.innerHeight - boite.height - MARGE)}px`
}

export function placerMenu(el: HTMLElement): void {
  if (el.getBoundingClientRect().height === 0) return
  const style = getComputedStyle(el)
  if (style.position === 'absolute') {
    placerAbsolu(el, etats.get(el)?.ecart ?? '')
  } else if (style.position === 'fixed') {
    if (style.bottom !== 'auto' && style.top === 'auto') {
      placerFixeParLeBas(el, parseFloat(style.bottom) || 0)
    } else {
      placerFixe(el)
    }
  }
}

export const vMenuFlip: Directive<HTMLElement> = {
  mounted(el) {
    const ecart = getComputedStyle(el).marginTop
    const surRedimension = () => placerMenu(el)
    etats.set(el, { ecart, surRedimension })
    placerMenu(el)
    requestAnimationFrame(() => placerMenu(el))
    window.addEventListener('resize', surRedimension)
  },
  updated(el) {
    placerMenu(el)
  },
  unmounted(el) {
    const etat = etats.get(el)
    if (etat) window.removeEventListener('resize', etat.surRedimension)
    etats.delete(el)
  },
}
