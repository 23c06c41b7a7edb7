import { describe, expect, it } from 'vitest'
import { defilementPourVoir, raccourciOnglet } from './raccourcisOnglets'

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
