import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import {
  CONTRATS_KEY,
  deleteContrat,
  getContrat,
  getSettings,
  PREFERENCES_KEY,
  saveContrat,
  saveSettings,
} from './contrats'
import { USER_ID } from './identite'
import { createTestLocalStorage } from '../test/testLocalStorage'

const storage = createTestLocalStorage()

const stored = (key: string): unknown => JSON.parse(storage.items.get(key) ?? 'null')

beforeEach(() => {
  storage.items.clear()
  storage.refuse = false
  vi.stubGlobal('localStorage', storage)
  vi.useFakeTimers({ toFake: ['Date'] })
  vi.setSystemTime(new Date('2024-03-05T10:11:12.345Z'))
})
afterEach(() => {
  vi.useRealTimers()
  vi.unstubAllGlobals()
})

describe('contracts', () => {
  it('stores a record under the trimmed, upper-cased reference, members in order', async () => {
    const version = await saveContrat(USER_ID, '  810mia0012é ', { dateEffet: null, motoMode: false })
    expect(version).toBe(0)
    expect(storage.items.get(CONTRATS_KEY)).toBe(
      '{"810MIA0012É":{"user_id":"local","ref":"810MIA0012É","data":{"dateEffet":null,"motoMode":false},' +
        '"version":0,"updated_at":"2024-03-05T10:11:12.345Z"}}',
    )
    const record = await getContrat(USER_ID, '810Mia0012é')
    expect(record?.ref).toBe('810MIA0012É')
    expect(record?.data).toEqual({ dateEffet: null, motoMode: false })
  })

  it('numbers the saves: 0, then stored + 1, or base + 1 whatever is stored', async () => {
    expect(await saveContrat(USER_ID, 'A1', {})).toBe(0)
    expect(await saveContrat(USER_ID, 'A1', {})).toBe(1)
    expect(await saveContrat(USER_ID, 'A1', {}, null)).toBe(2)
    expect(await saveContrat(USER_ID, 'A1', {}, 4)).toBe(5)
    expect(await saveContrat(USER_ID, 'B2', {}, 0)).toBe(1)
    expect((await getContrat(USER_ID, 'A1'))?.version).toBe(5)
  })

  it('starts again at 0 over a stored record whose version is unusable', async () => {
    storage.items.set(CONTRATS_KEY, JSON.stringify({ A1: { ref: 'A1', version: '3' } }))
    expect(await saveContrat(USER_ID, 'A1', {})).toBe(0)
  })

  it('replaces the previous record and keeps the others', async () => {
    await saveContrat(USER_ID, 'A1', { n: 1 })
    await saveContrat(USER_ID, 'B2', { n: 2 })
    await saveContrat(USER_ID, 'a1', { n: 3 })
    expect(Object.keys(stored(CONTRATS_KEY) as object)).toEqual(['A1', 'B2'])
    expect((await getContrat(USER_ID, 'A1'))?.data).toEqual({ n: 3 })
  })

  it('finds nothing for an unknown reference', async () => {
    await saveContrat(USER_ID, 'A1', {})
    expect(await getContrat(USER_ID, 'B2')).toBeNull()
    expect(await getContrat(USER_ID, 'constructor')).toBeNull()
  })

  it('deletes a record, and rewrites the object unchanged for an unknown reference', async () => {
    await saveContrat(USER_ID, 'A1', {})
    await saveContrat(USER_ID, 'B2', {})
    await deleteContrat(USER_ID, ' a1 ')
    expect(Object.keys(stored(CONTRATS_KEY) as object)).toEqual(['B2'])
    const before = storage.items.get(CONTRATS_KEY)
    await deleteContrat(USER_ID, 'ZZ')
    expect(storage.items.get(CONTRATS_KEY)).toBe(before)
  })

  it.each(['{not json', '[1,2]', '"text"', 'null'])('reads %j as empty and replaces it at the next save', async (text) => {
    storage.items.set(CONTRATS_KEY, text)
    expect(await getContrat(USER_ID, 'A1')).toBeNull()
    await saveContrat(USER_ID, 'A1', {})
    expect(Object.keys(stored(CONTRATS_KEY) as object)).toEqual(['A1'])
  })

  it('rejects a save or a delete that the storage refuses, leaving the stored text', async () => {
    await saveContrat(USER_ID, 'A1', {})
    const before = storage.items.get(CONTRATS_KEY)
    storage.refuse = true
    await expect(saveContrat(USER_ID, 'A1', { n: 1 })).rejects.toMatchObject({ name: 'QuotaExceededError' })
    await expect(deleteContrat(USER_ID, 'A1')).rejects.toMatchObject({ name: 'QuotaExceededError' })
    expect(storage.items.get(CONTRATS_KEY)).toBe(before)
  })
})

describe('preferences', () => {
  it('reads none before anything is saved, or from unreadable text', async () => {
    expect(await getSettings(USER_ID)).toBeNull()
    storage.items.set(PREFERENCES_KEY, '{oops')
    expect(await getSettings(USER_ID)).toBeNull()
  })

  it('lays a patch over the preferences one level deep', async () => {
    await saveSettings(USER_ID, { colonnes: { validation: 1, table: 2, frise: 3 }, autre: true })
    await saveSettings(USER_ID, { colonnes: { validation: 2 } })
    expect(await getSettings(USER_ID)).toEqual({ colonnes: { validation: 2 }, autre: true })
  })

  it('replaces unreadable preferences at the next save', async () => {
    storage.items.set(PREFERENCES_KEY, '{oops')
    await saveSettings(USER_ID, { colonnes: { validation: 1, table: 1, frise: 1 } })
    expect(stored(PREFERENCES_KEY)).toEqual({ colonnes: { validation: 1, table: 1, frise: 1 } })
  })

  it('rejects a save that the storage refuses', async () => {
    storage.refuse = true
    await expect(saveSettings(USER_ID, { colonnes: {} })).rejects.toMatchObject({ name: 'QuotaExceededError' })
  })
})
