import { describe, expect, it, vi } from 'vitest'
import { readJson, rewriteJson, writeJson } from './storage'
import { stockage } from '../test/setup'
describe('storage', () => {
  it('writes and reads back a value as JSON text', () => {
    writeJson('k', { a: [1, 'é'], b: null })
    expect(stockage.items.get('k')).toBe('{"a":[1,"é"],"b":null}')
    expect(readJson('k')).toEqual({ a: [1, 'é'], b: null })
  })

  it.each([
    ['a missing key', null],
    ['unreadable text', '{"a":'],
    ['an empty text', ''],
  ])('reads %s as null', (_what, text) => {
    if (text !== null) stockage.items.set('k', text)
    expect(readJson('k')).toBeNull()
  })

  it('reads as null when the storage itself cannot be read', () => {
    stockage.items.set('k', '{"a":1}')
    stockage.refuserLectures = true
    expect(readJson('k')).toBeNull()
  })

  it('does not write again a text the key holds already', () => {
    const setItem = vi.spyOn(stockage, 'setItem')
    writeJson('k', { a: 1 })
    writeJson('k', { a: 1 })
    expect(setItem).toHaveBeenCalledTimes(1)
    writeJson('k', { a: 2 })
    expect(setItem).toHaveBeenCalledTimes(2)
    expect(stockage.items.get('k')).toBe('{"a":2}')
  })

  it('throws the refused write to the caller and keeps the previous text', () => {
    writeJson('k', 1)
    stockage.refuserCle = () => true
    expect(() => writeJson('k', 2)).toThrow(/quota/)
    expect(stockage.items.get('k')).toBe('1')
  })

  it('rewrites a text the key holds already as another text of the same value', () => {
    const setItem = vi.spyOn(stockage, 'setItem')
    setItem.mockClear()
    writeJson('k', { a: 1 })
    rewriteJson('k', { a: 1 })
    expect(stockage.items.get('k')).toBe('{"a":1} ')
    rewriteJson('k', { a: 1 })
    expect(stockage.items.get('k')).toBe('{"a":1}')
    expect(setItem).toHaveBeenCalledTimes(3)
    expect(readJson('k')).toEqual({ a: 1 })
    rewriteJson('k', { a: 2 })
    expect(stockage.items.get('k')).toBe('{"a":2}')
    stockage.refuserCle = () => true
    expect(() => rewriteJson('k', 3)).toThrow(/quota/)
  })
})
