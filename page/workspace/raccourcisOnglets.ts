// The tab bar's keys, as in a browser: Ctrl+T opens a new tab, Ctrl+W asks to close the active
// one; and the scroll that keeps the active tab in sight in the bar.

export type RaccourciOnglet = 'nouveau' | 'fermer'

export function raccourciOnglet(e: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey'>): RaccourciOnglet | null {
  if (!(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey) return null
  const touche = e.key.toLowerCase()
  if (touche === 't') return 'nouveau'
  if (touche === 'w') return 'fermer'
  return null
}

// The bar's new scroll position that shows the whole of a tab at `gauche` (its layout offset in
// the bar) of width `largeur`, when `visible` pixels of the bar show from `defilement`; a tab wider
// than the bar shows from its start.
export function defilementPourVoir(gauche: number, largeur: number, defilement: number, visible: number): number {
  if (gauche < defilement || largeur > visible) return gauche
  if (gauche + largeur > defilement + visible) return gauche + largeur - visible
  return defilement
}
