// The keyboard of the calculator: which keyboard key presses which calculator key, and when the
// keyboard belongs to the calculator at all.
//
// API (stable):
//   toucheDuClavier(evenement)    the calculator key, "Escape", or null for a key left alone
//   focusDansUnChamp(element)     true when the focused element takes typing (any form field or
//                                 editable text), so the calculator leaves the keyboard to it

import type { Touche } from './calculator'

export interface EvenementClavier {
  key: string
  ctrlKey: boolean
  metaKey: boolean
  altKey: boolean
}

const CORRESPONDANCES: Readonly<Record<string, Touche>> = {
  '.': '.',
  ',': '.',
  '+': '+',
  '-': '−',
  '*': '×',
  '/': '÷',
  Enter: '=',
  '=': '=',
  Backspace: '⌫',
  Delete: 'C',
  c: 'C',
}

// Shortcuts with Ctrl, Meta or Alt (copy, paste, reload...) belong to the page and the system.
export function toucheDuClavier(evenement: EvenementClavier): Touche | 'Escape' | null {
  if (evenement.ctrlKey || evenement.metaKey || evenement.altKey) return null
  const { key } = evenement
  if (key === 'Escape') return 'Escape'
  if (/^[0-9]$/.test(key)) return key as Touche
  return Object.hasOwn(CORRESPONDANCES, key) ? CORRESPONDANCES[key] : null
}

export function focusDansUnChamp(element: Element | null): boolean {
  if (!element) return false
  if (element instanceof HTMLElement && element.isContentEditable) return true
  return ['INPUT', 'TEXTAREA', 'SELECT'].includes(element.tagName)
}
