import { describe, expect, it } from 'vitest'
import { champTexte, estObjet, listeDObjets, objetOuVide } from './lecture'

describe('stored data reader', () => {
  it.each([
    [{}, true],
    [{ a: 1 }, true],
    [null, false],
    [undefined, false],
    [[], false],
    ['texte', false],
    [3, false],
  ])('estObjet(%j) is %s', (v, attendu) => {
    expect(estObjet(v)).toBe(attendu)
  })

  it('objetOuVide keeps a plain object and replaces anything else by a new one', () => {
    const o = { a: 1 }
    expect(objetOuVide(o)).toBe(o)
    for (const v of [null, 'x', [1], 4]) expect(objetOuVide(v)).toEqual({})
    expect(objetOuVide(null)).not.toBe(objetOuVide(null))
  })

  it.each([
    [{ k: 'abc' }, 'abc'],
    [{ k: 12 }, '12'],
    [{ k: true }, 'true'],
    [{ k: null }, ''],
    [{ k: { x: 1 } }, ''],
    [{}, ''],
    [null, ''],
    [['abc'], ''],
  ])('champTexte(%j) is %j', (o, attendu) => {
    expect(champTexte(o, 'k')).toBe(attendu)
  })

  it('listeDObjets keeps the plain objects of a list in order', () => {
    const a = { n: 1 }
    const b = { n: 2 }
    expect(listeDObjets([a, null, 'x', [3], b, 7])).toEqual([a, b])
    expect(listeDObjets('liste')).toEqual([])
    expect(listeDObjets({ 0: a })).toEqual([])
  })
})
