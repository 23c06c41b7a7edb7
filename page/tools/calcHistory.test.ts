import { describe, expect, it } from 'vitest'
import { stockage } from '../test/setup'
import {
  ajouter,
  chargerHistorique,
  CLE_HISTORIQUE,
  type EntreeHistorique,
  enregistrerHistorique,
  nettoyer,
} from './calcHistory'

const JOUR = 86_400_000
const NOW = Date.UTC(2025, 5, 15, 10, 0, 0)

function entree(n: number, age = 0): EntreeHistorique {
  return { e: `${n} + 0`, r: String(n), t: NOW - age }
}

describe('nettoyer', () => {
  it.each([
    ['no list', { e: '1 + 1', r: '2', t: NOW }, []],
    ['null', null, []],
    ['a text', '[]', []],
    ['an empty list', [], []],
    ['a fresh entry', [entree(1)], [entree(1)]],
    ['an entry just under 30 days', [entree(1, 30 * JOUR - 1)], [entree(1, 30 * JOUR - 1)]],
    ['an entry of exactly 30 days', [entree(1, 30 * JOUR)], []],
    ['an entry older than 30 days among fresh ones', [entree(1), entree(2, 31 * JOUR), entree(3, JOUR)], [entree(1), entree(3, JOUR)]],
    [
      'unreadable entries among good ones',
      [
        null,
        7,
        'texte',
        [entree(9)],
        { e: 1, r: '2', t: NOW },
        { e: '1 + 1', r: 2, t: NOW },
        { e: '1 + 1', r: '2', t: '1718445600000' },
        { e: '1 + 1', r: '2', t: null },
        { e: '1 + 1', r: '2' },
        entree(4),
      ],
      [entree(4)],
    ],
  ])('%s', (_cas, stocke, attendu) => {
    expect(nettoyer(stocke, NOW)).toEqual(attendu)
  })

  it('keeps the first ten entries in their order', () => {
    const douze = Array.from({ length: 12 }, (_, i) => entree(i, i * 1000))
    expect(nettoyer(douze, NOW)).toEqual(douze.slice(0, 10))
  })

  it('keeps only e, r and t of an entry', () => {
    expect(nettoyer([{ ...entree(1), extra: 'x' }], NOW)).toEqual([entree(1)])
  })
})

describe('ajouter', () => {
  it('puts the new entry first and pushes the oldest of ten out', () => {
    const dix = Array.from({ length: 10 }, (_, i) => entree(i, (i + 1) * 1000))
    const resultat = ajouter(dix, entree(99), NOW)
    expect(resultat.map((x) => x.r)).toEqual(['99', '0', '1', '2', '3', '4', '5', '6', '7', '8'])
  })

  it('drops the entries that have expired meanwhile', () => {
    expect(ajouter([entree(1, 31 * JOUR)], entree(2), NOW)).toEqual([entree(2)])
  })
})

describe('storage', () => {
  it.each([
    ['an absent key', null, []],
    ['invalid JSON', '[{"e":', []],
    ['an object', '{"e":"1 + 1","r":"2","t":1}', []],
    ['a stored list with an expired entry', JSON.stringify([entree(1), entree(2, 40 * JOUR)]), [entree(1)]],
  ])('loads %s', (_cas, texte, attendu) => {
    if (texte !== null) stockage.items.set(CLE_HISTORIQUE, texte)
    expect(chargerHistorique(NOW)).toEqual(attendu)
  })

  it('loads an empty list when the storage cannot be read', () => {
    stockage.items.set(CLE_HISTORIQUE, JSON.stringify([entree(1)]))
    stockage.refuserLectures = true
    expect(chargerHistorique(NOW)).toEqual([])
  })

  it('writes the list as JSON and reads it back', () => {
    enregistrerHistorique([entree(1), entree(2)])
    expect(JSON.parse(stockage.items.get(CLE_HISTORIQUE) ?? '')).toEqual([entree(1), entree(2)])
    expect(chargerHistorique(NOW)).toEqual([entree(1), entree(2)])
  })

  it('ignores a refused write', () => {
    stockage.items.set(CLE_HISTORIQUE, JSON.stringify([entree(1)]))
    stockage.refuserCle = () => true
    expect(() => enregistrerHistorique([entree(2)])).not.toThrow()
    expect(chargerHistorique(NOW)).toEqual([entree(1)])
  })
})
