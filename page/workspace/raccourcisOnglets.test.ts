import { describe, expect, it } from 'vitest'
import { defilementPourVoir, ongletVise, raccourciOnglet } from './raccourcisOnglets'

const touche = (key: string, mods: Partial<Record<'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey', boolean>> = {}) => ({
  key,
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  ...mods,
})

describe('tab keys', () => {
  it.each([
    [touche('t', { ctrlKey: true }), 'nouveau'],
    [touche('T', { ctrlKey: true }), 'nouveau'],
    [touche('w', { ctrlKey: true }), 'fermer'],
    [touche('w', { metaKey: true }), 'fermer'],
    [touche('t'), null],
    [touche('w', { ctrlKey: true, shiftKey: true }), null],
    [touche('t', { ctrlKey: true, altKey: true }), null],
    [touche('p', { ctrlKey: true }), null],
  ])('%j gives %s', (e, attendu) => {
    expect(raccourciOnglet(e)).toBe(attendu)
  })
})

describe('keys that move between tabs', () => {
  it.each<[string, ReturnType<typeof touche> & { code?: string }, unknown]>([
    ['Ctrl+Tab', touche('Tab', { ctrlKey: true }), 'suivant'],
    ['Ctrl+Shift+Tab', touche('Tab', { ctrlKey: true, shiftKey: true }), 'precedent'],
    ['Ctrl+PgDn', touche('PageDown', { ctrlKey: true }), 'suivant'],
    ['Ctrl+PgUp', touche('PageUp', { ctrlKey: true }), 'precedent'],
    ['Tab alone', touche('Tab'), null],
    ['Ctrl+Shift+PgDn', touche('PageDown', { ctrlKey: true, shiftKey: true }), null],
    ['Alt+1', { ...touche('1', { altKey: true }), code: 'Digit1' }, { onglet: 0 }],
    ['Alt+1 on a French keyboard', { ...touche('&', { altKey: true }), code: 'Digit1' }, { onglet: 0 }],
    ['Alt+4 of the keypad', { ...touche('4', { altKey: true }), code: 'Numpad4' }, { onglet: 3 }],
    ['Alt+8', touche('8', { altKey: true }), { onglet: 7 }],
    ['Alt+9, the last', { ...touche('9', { altKey: true }), code: 'Digit9' }, { onglet: 'dernier' }],
    ['Alt+0', { ...touche('0', { altKey: true }), code: 'Digit0' }, null],
    ['Ctrl+Alt+1', { ...touche('1', { altKey: true, ctrlKey: true }), code: 'Digit1' }, null],
    ['1 alone', { ...touche('1'), code: 'Digit1' }, null],
  ])('%s', (_cas, e, attendu) => {
    expect(raccourciOnglet(e)).toEqual(attendu)
  })

  it.each<[Parameters<typeof ongletVise>[0], number, number, number | null]>([
    ['suivant', 0, 3, 1],
    ['suivant', 2, 3, 0],
    ['precedent', 0, 3, 2],
    ['precedent', 1, 1, 0],
    [{ onglet: 1 }, 0, 3, 1],
    [{ onglet: 5 }, 0, 3, null],
    [{ onglet: 'dernier' }, 0, 3, 2],
    ['suivant', 0, 0, null],
  ])('%j from tab %i of %i goes to %s', (raccourci, actif, nombre, attendu) => {
    expect(ongletVise(raccourci, actif, nombre)).toBe(attendu)
  })
})

describe('keeping the active tab in sight', () => {
  // A bar showing 300 px.
  it.each([
    ['already in sight', 100, 80, 0, 0],
    ['past the right edge: its right edge comes to the bar end', 900, 120, 0, 720],
    ['before the left edge: its left edge comes to the bar start', 40, 120, 500, 40],
    ['wider than the bar: shown from its start', 600, 400, 0, 600],
    ['ending exactly at the right edge', 180, 120, 0, 0],
  ])('%s', (_cas, gauche, largeur, defilement, attendu) => {
    expect(defilementPourVoir(gauche, largeur, defilement, 300)).toBe(attendu)
  })
})
