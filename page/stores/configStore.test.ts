import { describe, expect, it } from 'vitest'
import { PRODUITS_DEFAUT } from '../domain/catalogue'
import { parseDateFR } from '../domain/formats'
import { periodesLues } from '../domain/lignesSaisies'
import { type CleReglage, REGLAGES } from '../domain/reglages'
import { CONFIG_KEY, useConfigStore } from './configStore'
import { stockage } from '../test/setup'
async function storeWith(talvera: unknown) {
  stockage.items.set(CONFIG_KEY, JSON.stringify({ talvera }))
  const store = useConfigStore()
  await store.load()
  return store
}

describe('load', () => {
  it.each([
    ['a missing key', null],
    ['unreadable text', '{"talvera":'],
    ['an array', '[1]'],
    ['a number', '5'],
  ])('reads %s as the empty configuration with every default', async (_what, text) => {
    if (text !== null) stockage.items.set(CONFIG_KEY, text)
    const store = useConfigStore()
    await store.load()
    expect(store.loaded).toBe(true)
    expect(store.config).toEqual({})
    expect(store.talveraRiMois).toEqual({ auto: 36, moto: 24 })
    expect(store.talveraFrise).toEqual({ interruptionMois: 24, reliquatJours: 15 })
    expect(store.talveraHamonJours).toBe(33)
    expect(store.talveraProduits).toEqual(PRODUITS_DEFAUT)
  })

  it('reads the key once unless forced', async () => {
    const store = await storeWith({ hamon: { jours: 40 } })
    stockage.items.set(CONFIG_KEY, JSON.stringify({ talvera: { hamon: { jours: 50 } } }))
    await store.load()
    expect(store.talveraHamonJours).toBe(40)
    await store.load(true)
    expect(store.talveraHamonJours).toBe(50)
  })
})

describe('derived settings', () => {
  it.each([
    [48, 48],
    ['48', 48],
    [' +48abc', 48],
    [36.9, 36],
    ['36.9', 36],
    [0, 36],
    [121, 36],
    [120, 120],
    [1, 1],
    ['abc', 36],
    [-5, 36],
    [null, 36],
    [true, 36],
    [{}, 36],
  ])('ri_mois auto stored as %j gives %d', async (value, expected) => {
    const store = await storeWith({ ri_mois: { auto: value } })
    expect(store.talveraRiMois.auto).toBe(expected)
  })

  it.each([
    [{ frise: { reliquat_jours: 31 } }, 15],
    [{ frise: { reliquat_jours: 30 } }, 30],
    [{ frise: { reliquat_jours: 1 } }, 1],
    [{ frise: 'x' }, 15],
  ])('%j gives a reliquat of %d', async (talvera, expected) => {
    expect((await storeWith(talvera)).talveraFrise.reliquatJours).toBe(expected)
  })

  it.each([
    [180, 180],
    [181, 33],
    [0, 33],
  ])('hamon jours %d gives %d', async (value, expected) => {
    expect((await storeWith({ hamon: { jours: value } })).talveraHamonJours).toBe(expected)
  })

  it('reads the moto window and the interruption threshold', async () => {
    const store = await storeWith({ ri_mois: { moto: 12 }, frise: { interruption_mois: 120 } })
    expect(store.talveraRiMois).toEqual({ auto: 36, moto: 12 })
    expect(store.talveraFrise).toEqual({ interruptionMois: 120, reliquatJours: 15 })
  })
})

describe('rule settings against their table', () => {
  type Store = ReturnType<typeof useConfigStore>
  const LECTURES: [CleReglage, (valeur: unknown) => object, (store: Store) => number][] = [
    ['auto', (v) => ({ ri_mois: { auto: v } }), (s) => s.talveraRiMois.auto],
    ['moto', (v) => ({ ri_mois: { moto: v } }), (s) => s.talveraRiMois.moto],
    ['interruption', (v) => ({ frise: { interruption_mois: v } }), (s) => s.talveraFrise.interruptionMois],
    ['reliquat', (v) => ({ frise: { reliquat_jours: v } }), (s) => s.talveraFrise.reliquatJours],
    ['hamon', (v) => ({ hamon: { jours: v } }), (s) => s.talveraHamonJours],
  ]

  it.each(LECTURES)('%s keeps both bounds and reads its default just outside them', (cle, stocke, lu) => {
    const { min, max, defaut } = REGLAGES[cle]
    const store = useConfigStore()
    const cas = [[min, min], [max, max], [min - 1, defaut], [max + 1, defaut], [undefined, defaut]]
    for (const [valeur, attendu] of cas) {
      store.replaceConfig({ talvera: stocke(valeur) })
      expect(lu(store)).toBe(attendu)
    }
  })
})

describe('saveModule and replaceConfig', () => {
  it('replaces whole members of the module and writes the key', async () => {
    const store = await storeWith({ ri_mois: { auto: 48, moto: 12 }, hamon: { jours: 40 } })
    expect(store.saveModule('talvera', { ri_mois: { auto: 60 } })).toBe(true)
    expect(store.talveraRiMois).toEqual({ auto: 60, moto: 24 })
    expect(store.talveraHamonJours).toBe(40)
    expect(JSON.parse(stockage.items.get(CONFIG_KEY) ?? '')).toEqual({
      talvera: { ri_mois: { auto: 60 }, hamon: { jours: 40 } },
    })
  })

  it('creates a missing module', async () => {
    const store = useConfigStore()
    await store.load()
    store.saveModule('talvera', { frise: { reliquat_jours: 20 } })
    expect(store.talveraFrise.reliquatJours).toBe(20)
  })

  it('applies a saved reliquat to the bound coverage operations at once', async () => {
    const store = await storeWith({})
    const periodes = periodesLues([{ type: 'auto', debut: '01/01/2023', fin: '20/03/2023' }])
    const effet = parseDateFR('01/01/2024')
    expect(store.calcTotalFrise(periodes, effet, null, 36).total).toBe(3)
    expect(store.calcMoisPleins(parseDateFR('01/01/2023'), parseDateFR('20/03/2023'))).toBe(3)
    store.saveModule('talvera', { frise: { reliquat_jours: 20 } })
    expect(store.calcTotalFrise(periodes, effet, null, 36).total).toBe(2)
    expect(store.calcMoisPleinsDetail(parseDateFR('01/01/2023'), parseDateFR('20/03/2023'))).toEqual({
      mois: 2,
      pleins: 2,
      joursR: 19,
    })
  })

  it('keeps the new configuration in memory and throws when the write is refused', async () => {
    const store = await storeWith({})
    stockage.refuserCle = () => true
    expect(() => store.saveModule('talvera', { hamon: { jours: 50 } })).toThrow(/quota/)
    expect(store.talveraHamonJours).toBe(50)
    expect(() => store.replaceConfig({})).toThrow(/quota/)
  })

  it('keeps a replaced configuration whose write was refused, even against a later load', async () => {
    stockage.items.set(CONFIG_KEY, JSON.stringify({ talvera: { hamon: { jours: 10 } } }))
    const store = useConfigStore()
    stockage.refuserCle = () => true
    expect(() => store.replaceConfig({ talvera: { hamon: { jours: 50 } } })).toThrow(/quota/)
    expect(store.loaded).toBe(true)
    await store.load()
    expect(store.talveraHamonJours).toBe(50)
  })

  it('replaces the whole configuration with a plain object and marks it loaded', () => {
    const store = useConfigStore()
    expect(store.replaceConfig({ talvera: { hamon: { jours: 10 } } })).toBe(true)
    expect(store.loaded).toBe(true)
    expect(store.talveraHamonJours).toBe(10)
    expect(stockage.items.get(CONFIG_KEY)).toBe('{"talvera":{"hamon":{"jours":10}}}')
    expect(store.replaceConfig({})).toBe(true)
    expect(store.talveraHamonJours).toBe(33)
  })

  it.each([[[]], [null], ['x'], [5], [undefined]])('refuses %j and changes nothing', async (value) => {
    const store = await storeWith({ hamon: { jours: 10 } })
    const before = stockage.items.get(CONFIG_KEY)
    expect(store.replaceConfig(value)).toBe(false)
    expect(stockage.items.get(CONFIG_KEY)).toBe(before)
    expect(store.talveraHamonJours).toBe(10)
  })
})

describe('catalogue members', () => {
  it('resolves references over the built-in table by default', async () => {
    const store = await storeWith({})
    expect(store.resolveProduit(' mrhmac42 ')?.code).toBe('CMAM_MRH')
    expect(store.resolveCompagnie('AURMA1')).toBe('Equite RA')
    expect(store.resolveCompagnie('XYZ')).toBe('')
    expect(store.labelBien('MAISON')).toBe('Maison')
    expect(store.talveraCompagnies[0]).toEqual({ prefix: '810MIA', label: 'CMAM RS' })
  })

  it('follows a saved product list at once', async () => {
    const store = await storeWith({})
    store.saveModule('talvera', {
      produits: [{ code: 'X', label: 'Mon produit', compagnie: 'X', bien: 'AUTO', prefixes: ['810'] }],
    })
    expect(store.resolveCompagnie('810MIA00123')).toBe('Mon produit')
    expect(store.talveraCompagnies).toEqual([{ prefix: '810', label: 'Mon produit' }])
  })

  it('reads the older flat form', async () => {
    const store = await storeWith({ compagnies: [{ prefix: '810mia', label: 'cmam rs' }, { prefix: '811MIA', label: 'CMAM RS' }] })
    expect(store.talveraProduits).toEqual([
      { code: 'CMAM_RS', label: 'cmam rs', compagnie: 'CMAM', bien: 'AUTO', prefixes: ['810MIA', '811MIA'] },
    ])
    expect(store.resolveCompagnie('811MIA1')).toBe('cmam rs')
  })
})
