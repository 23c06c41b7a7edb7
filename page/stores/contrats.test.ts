import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import {
  CONTRATS_KEY,
  deleteContrat,
  getContrat,
  getSettings,
  listerContrats,
  PREFERENCES_KEY,
  saveContrat,
  saveSettings,
} from './contrats'
import { USER_ID } from './identite'
import { stockage } from '../test/setup'
import { planter } from '../test/stockageDeTest'

const CLE = (ref: string) => `talvera_portable_contrat_v2:${ref}`

const stored = (key: string): unknown => JSON.parse(stockage.items.get(key) ?? 'null')
const dossiers = () => [...stockage.items.keys()].filter((k) => k.startsWith(CLE(''))).sort()

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] })
  vi.setSystemTime(new Date('2024-03-05T10:11:12.345Z'))
})
afterEach(() => {
  vi.useRealTimers()
  vi.restoreAllMocks()
})

describe('contracts', () => {
  it('stores a record under its own key, the trimmed, upper-cased reference, members in order', async () => {
    const version = await saveContrat(USER_ID, '  810mia0012é ', { dateEffet: null, motoMode: false })
    expect(version).toBe(0)
    expect(Object.fromEntries(stockage.items)).toEqual({
      [CLE('810MIA0012É')]: '{"user_id":"local","ref":"810MIA0012É","data":{"dateEffet":null,"motoMode":false},' +
        '"version":0,"updated_at":"2024-03-05T10:11:12.345Z"}',
    })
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

  it.each([
    ['under its own key', { [CLE('A1')]: JSON.stringify({ ref: 'A1', version: '3' }) }],
    ['in the old key', { [CONTRATS_KEY]: JSON.stringify({ A1: { ref: 'A1', version: '3' } }) }],
  ])('starts again at 0 over a stored record whose version is unusable, %s', async (_ou, items) => {
    planter(stockage, items)
    expect(await saveContrat(USER_ID, 'A1', {})).toBe(0)
  })

  it('writes only the saved dossier, whatever else is stored', async () => {
    for (const ref of ['A1', 'B2', 'C3']) await saveContrat(USER_ID, ref, { n: ref })
    const avant = new Map(stockage.items)
    const setItem = vi.spyOn(stockage, 'setItem')
    await saveContrat(USER_ID, 'b2', { n: 'nouveau' })
    expect(setItem.mock.calls.map(([k]) => k)).toEqual([CLE('B2')])
    expect(dossiers()).toEqual([CLE('A1'), CLE('B2'), CLE('C3')])
    for (const ref of ['A1', 'C3']) expect(stockage.items.get(CLE(ref))).toBe(avant.get(CLE(ref)))
    expect((await getContrat(USER_ID, 'B2'))?.data).toEqual({ n: 'nouveau' })
  })

  it('finds nothing for an unknown reference', async () => {
    await saveContrat(USER_ID, 'A1', {})
    expect(await getContrat(USER_ID, 'B2')).toBeNull()
    expect(await getContrat(USER_ID, 'constructor')).toBeNull()
    expect(await getContrat(USER_ID, '__proto__')).toBeNull()
  })

  it('deletes a record and nothing else, and changes nothing for an unknown reference', async () => {
    await saveContrat(USER_ID, 'A1', {})
    await saveContrat(USER_ID, 'B2', {})
    await deleteContrat(USER_ID, ' a1 ')
    expect(dossiers()).toEqual([CLE('B2')])
    const avant = new Map(stockage.items)
    await deleteContrat(USER_ID, 'ZZ')
    expect(stockage.items).toEqual(avant)
  })

  it.each(['{not json', '[1,2]', '"text"', 'null'])('reads a dossier key holding %j as absent and replaces it at the next save', async (text) => {
    stockage.items.set(CLE('A1'), text)
    expect(await getContrat(USER_ID, 'A1')).toBeNull()
    expect(await saveContrat(USER_ID, 'A1', { n: 1 })).toBe(0)
    expect(stored(CLE('A1'))).toMatchObject({ ref: 'A1', data: { n: 1 } })
  })

  it('rejects a save that the storage refuses, leaving every stored text, and the next save writes nothing of it', async () => {
    await saveContrat(USER_ID, 'A1', { n: 1 })
    const avant = new Map(stockage.items)
    stockage.refuserDesLa = stockage.ecritures + 1
    await expect(saveContrat(USER_ID, 'A1', { n: 2 })).rejects.toMatchObject({ name: 'QuotaExceededError' })
    await expect(saveContrat(USER_ID, 'B2', { n: 2 })).rejects.toMatchObject({ name: 'QuotaExceededError' })
    expect(stockage.items).toEqual(avant)
    stockage.refuserDesLa = Infinity
    await saveContrat(USER_ID, 'B2', {})
    expect(stored(CLE('A1'))).toMatchObject({ data: { n: 1 }, version: 0 })
  })

  it('gives each caller fresh objects, and keeps nothing a caller changes after saving', async () => {
    const data = { periodes: [{ debut: '01/01/2020' }] }
    await saveContrat(USER_ID, 'A1', data)
    data.periodes[0].debut = 'après'
    const lu = await getContrat(USER_ID, 'A1')
    ;(lu?.data.periodes as { debut: string }[])[0].debut = 'modifié'
    expect((await getContrat(USER_ID, 'A1'))?.data).toEqual({ periodes: [{ debut: '01/01/2020' }] })
  })

  it('sees a dossier written behind its back (another window of the program)', async () => {
    await saveContrat(USER_ID, 'A1', { n: 1 })
    stockage.items.set(CLE('A1'), JSON.stringify({ user_id: 'local', ref: 'A1', data: { n: 9 }, version: 7, updated_at: '' }))
    expect((await getContrat(USER_ID, 'A1'))?.data).toEqual({ n: 9 })
    expect(await saveContrat(USER_ID, 'A1', {})).toBe(8)
  })

  it('lists every stored reference in order, reading a record only when asked', async () => {
    for (const ref of ['C3', 'A1', 'B2']) await saveContrat(USER_ID, ref, { n: ref })
    stockage.items.set('solvik_theme', 'dark')
    const getItem = vi.spyOn(stockage, 'getItem')
    const liste = await listerContrats(USER_ID)
    expect(liste.map((c) => c.ref)).toEqual(['A1', 'B2', 'C3'])
    expect(getItem.mock.calls.filter(([k]) => k.startsWith(CLE('')))).toEqual([])
    expect(liste[1].lire()?.data).toEqual({ n: 'B2' })
  })
})

describe('dossiers stored by earlier versions under one key', () => {
  const ANCIENS = { A1: { user_id: 'local', ref: 'A1', data: { n: 1 }, version: 3, updated_at: 'x' },
    B2: { user_id: 'local', ref: 'B2', data: { n: 2 }, version: 0, updated_at: 'x' } }

  it('are moved to their own keys at the first operation of the page', async () => {
    stockage.items.set(CONTRATS_KEY, JSON.stringify(ANCIENS))
    expect((await getContrat(USER_ID, 'b2'))?.data).toEqual({ n: 2 })
    expect(stockage.items.has(CONTRATS_KEY)).toBe(false)
    expect(dossiers()).toEqual([CLE('A1'), CLE('B2')])
    expect(stored(CLE('A1'))).toEqual(ANCIENS.A1)
  })

  it('are still found, saved, listed and deleted while the move could not be done', async () => {
    stockage.items.set(CONTRATS_KEY, JSON.stringify(ANCIENS))
    stockage.refuserDesLa = 1
    expect((await getContrat(USER_ID, 'A1'))?.data).toEqual({ n: 1 })
    expect(stockage.items.has(CONTRATS_KEY)).toBe(true)
    stockage.refuserDesLa = Infinity
    expect(await saveContrat(USER_ID, 'A1', { n: 'nouveau' })).toBe(4)
    expect((await getContrat(USER_ID, 'A1'))?.data).toEqual({ n: 'nouveau' })
    expect((await listerContrats(USER_ID)).map((c) => [c.ref, c.lire()?.data])).toEqual([
      ['A1', { n: 'nouveau' }], ['B2', { n: 2 }]])
    await deleteContrat(USER_ID, 'A1')
    await deleteContrat(USER_ID, 'B2')
    expect(await getContrat(USER_ID, 'A1')).toBeNull()
    expect(await getContrat(USER_ID, 'B2')).toBeNull()
    expect(await listerContrats(USER_ID)).toEqual([])
  })
})

describe('preferences', () => {
  it('reads none before anything is saved, or from unreadable text', async () => {
    expect(await getSettings(USER_ID)).toBeNull()
    stockage.items.set(PREFERENCES_KEY, '{oops')
    expect(await getSettings(USER_ID)).toBeNull()
  })

  it('lays a patch over the preferences one level deep', async () => {
    await saveSettings(USER_ID, { colonnes: { validation: 1, table: 2, frise: 3 }, autre: true })
    await saveSettings(USER_ID, { colonnes: { validation: 2 } })
    expect(await getSettings(USER_ID)).toEqual({ colonnes: { validation: 2 }, autre: true })
  })

  it('replaces unreadable preferences at the next save', async () => {
    stockage.items.set(PREFERENCES_KEY, '{oops')
    await saveSettings(USER_ID, { colonnes: { validation: 1, table: 1, frise: 1 } })
    expect(stored(PREFERENCES_KEY)).toEqual({ colonnes: { validation: 1, table: 1, frise: 1 } })
  })

  it('rejects a save that the storage refuses', async () => {
    stockage.refuserDesLa = 1
    await expect(saveSettings(USER_ID, { colonnes: {} })).rejects.toMatchObject({ name: 'QuotaExceededError' })
  })
})
