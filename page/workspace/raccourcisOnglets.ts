// The tab bar's keys, as in a browser: Ctrl+T opens a new tab, Ctrl+W asks to close the active
// one, Ctrl+Tab and Ctrl+PgDn go to the next tab, Ctrl+Shift+Tab and Ctrl+PgUp to the one before
// (both round the ends), Alt+1 to Alt+8 pick a tab by its place and Alt+9 the last; and the scroll
// that keeps the active tab in sight in the bar.

export type RaccourciOnglet = 'nouveau' | 'fermer' | 'suivant' | 'precedent' | { onglet: number | 'dernier' }

type Touche = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey'> & { code?: string }

// Alt and a digit of the top row or the keypad; read from the key's place, since on a French
// keyboard the digits of the top row need Shift.
function chiffreAlt(e: Touche): number | null {
  if (!e.altKey || e.ctrlKey || e.metaKey) return null
  const m = /^(?:Digit|Numpad)([1-9])$/.exec(e.code ?? '') ?? /^([1-9])$/.exec(e.key)
  return m ? Number(m[1]) : null
}

export function raccourciOnglet(e: Touche): RaccourciOnglet | null {
  const chiffre = chiffreAlt(e)
  if (chiffre !== null) return { onglet: chiffre === 9 ? 'dernier' : chiffre - 1 }
  if (!(e.ctrlKey || e.metaKey) || e.altKey) return null
  if (e.key === 'Tab') return e.shiftKey ? 'precedent' : 'suivant'
  if (e.shiftKey) return null
  if (e.key === 'PageDown') return 'suivant'
  if (e.key === 'PageUp') return 'precedent'
  const touche = e.key.toLowerCase()
  if (touche === 't') return 'nouveau'
  if (touche === 'w') return 'fermer'
  return null
}

// The index of the tab a move or a pick goes to among `nombre` tabs, the active one at `actif`;
// null when there is no such tab.
export function ongletVise(raccourci: 'suivant' | 'precedent' | { onglet: number | 'dernier' }, actif: number, nombre: number): number | null {
  if (nombre === 0) return null
  if (raccourci === 'suivant') return (actif + 1) % nombre
  if (raccourci === 'precedent') return (actif - 1 + nombre) % nombre
  const i = raccourci.onglet === 'dernier' ? nombre - 1 : raccourci.onglet
  return i < nombre ? i : null
}

// The bar's new scroll position that shows the whole of a tab at `gauche` (its layout offset in
// the bar) of width `largeur`, when `visible` pixels of the bar show from `defilement`; a tab wider
// than the bar shows from its start.
export function defilementPourVoir(gauche: number, largeur: number, defilement: number, visible: number): number {
  if (gauche < defilement || largeur > visible) return gauche
  if (gauche + largeur > defilement + visible) return gauche + largeur - visible
  return defilement
}
