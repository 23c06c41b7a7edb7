// Keyboard focus while dialogs are open. The dialogs open on top of one another (a confirmation
// over the settings); only the top one holds focus: Tab and Shift+Tab go round its controls,
// focus that lands outside it is brought back in, and Escape cancels it. When it closes, focus
// goes back to the element that had it when the dialog opened, when that element is still there.
// An element marked data-hors-modale (the undo toast, which offers to take back what a dialog
// removed) stays reachable: its controls follow the dialog's in the Tab round, and focus may stay
// there.
//
// API (stable):
//   ouvrirFocus(element, echap)   the dialog shown in `element` opens on top; returns its closing
//   focusables(racine)            the controls of `racine` that Tab can reach, in document order

const SELECTEUR_FOCUSABLE = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled]):not([type="hidden"])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]',
].join(',')

interface Modale {
  element: HTMLElement
  echap: () => void
  retour: Element | null
}

const pile: Modale[] = []

function affiche(el: HTMLElement): boolean {
  return !el.hidden && el.getClientRects().length > 0
}

export function focusables(racine: HTMLElement): HTMLElement[] {
  return Array.from(racine.querySelectorAll<HTMLElement>(SELECTEUR_FOCUSABLE)).filter(
    (el) => el.tabIndex >= 0 && affiche(el),
  )
}

function focusDans(modale: Modale): void {
  const premier = focusables(modale.element)[0]
  if (premier) premier.focus()
  else {
    if (!modale.element.hasAttribute('tabindex')) modale.element.tabIndex = -1
    modale.element.focus()
  }
}

const SELECTEUR_HORS_MODALE = '[data-hors-modale]'

function horsModale(): HTMLElement[] {
  return Array.from(document.querySelectorAll<HTMLElement>(SELECTEUR_HORS_MODALE)).flatMap(focusables)
}

function dedansOuHors(modale: Modale, cible: Node): boolean {
  return modale.element.contains(cible) || (cible instanceof Element && cible.closest(SELECTEUR_HORS_MODALE) !== null)
}

function dessus(): Modale | null {
  return pile[pile.length - 1] ?? null
}

// Tab from the last control goes to the first, Shift+Tab from the first to the last.
function tabuler(modale: Modale, e: KeyboardEvent): void {
  const liste = [...focusables(modale.element), ...horsModale()]
  if (liste.length === 0) {
    e.preventDefault()
    return
  }
  const actif = document.activeElement
  const position = liste.indexOf(actif as HTMLElement)
  const dedans = actif instanceof Node && dedansOuHors(modale, actif)
  if (!dedans || (e.shiftKey && position <= 0) || (!e.shiftKey && position === liste.length - 1)) {
    e.preventDefault()
    liste[e.shiftKey ? liste.length - 1 : 0].focus()
  }
}

function surTouche(e: KeyboardEvent): void {
  const modale = dessus()
  if (!modale) return
  if (e.key === 'Escape') {
    e.preventDefault()
    e.stopPropagation()
    modale.echap()
  } else if (e.key === 'Tab') {
    tabuler(modale, e)
  }
}

function surFocus(e: FocusEvent): void {
  const modale = dessus()
  if (modale && e.target instanceof Node && !dedansOuHors(modale, e.target)) focusDans(modale)
}

export function ouvrirFocus(element: HTMLElement, echap: () => void): () => void {
  if (pile.length === 0) {
    document.addEventListener('keydown', surTouche, true)
    document.addEventListener('focusin', surFocus, true)
  }
  const modale: Modale = { element, echap, retour: document.activeElement }
  pile.push(modale)
  if (!(document.activeElement instanceof Node && element.contains(document.activeElement))) focusDans(modale)
  return () => fermer(modale)
}

function fermer(modale: Modale): void {
  const position = pile.indexOf(modale)
  if (position < 0) return
  const etaitDessus = position === pile.length - 1
  pile.splice(position, 1)
  if (pile.length === 0) {
    document.removeEventListener('keydown', surTouche, true)
    document.removeEventListener('focusin', surFocus, true)
  }
  if (!etaitDessus) return
  const retour = modale.retour
  if (retour instanceof HTMLElement && retour.isConnected && retour !== document.body) retour.focus()
  else if (dessus()) focusDans(dessus() as Modale)
}
