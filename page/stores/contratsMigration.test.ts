import { afterEach, describe, expect, it, vi } from 'vitest'
import { CONTRATS_KEY } from './contratsAnciens'
import { migrerContrats } from './contratsMigration'
import { contratsASauvegarder } from './contratsSauvegarde'
import { creerStockageDeTest } from '../test/stockageDeTest'

const CLE = (ref: string) => `talvera_portable_contrat_v2:${ref}`

const record = (ref: string, n: number) => ({
  user_id: 'local', ref, data: { commentaire: `dossier ${n} ${'x'.repeat(n % 50)}` }, version: n, updated_at: 'x',
})
const anciens = (n: number) => Object.fromEntries(Array.from({ length: n }, (_, i) => [`AB${1000 + i}`, record(`AB${1000 + i}`, i)]))
const texte = (valeur: unknown) => JSON.stringify(valeur)
const taille = (items: Record<string, string>) => Object.entries(items).reduce((n, [k, v]) => n + k.length + v.length, 0)

const CENT = anciens(100)

// A hand-edited backup's contracts, as the restore writes them under the old key: "casse" beside
// "CASSE" (the one in normal form keeps its reference), "__proto__" as a member of its own, blanks.
const R = (n: number) => record(`R${n}`, n)
const ETRANGES = `{"casse":${texte(R(1))},"CASSE":${texte(R(2))}," ESPACE ":${texte(R(3))},"straße":${texte(R(4))},` +
  `"__proto__":${texte(R(5))},"":${texte(R(6))},"  ":${texte(R(7))},"CASSE-DOUBLON-2":${texte(R(8))},"Arch":${texte(R(9))}}`
const ETRANGES_LUS = Object.fromEntries([
  ['CASSE-DOUBLON-3', R(1)],
  ['CASSE', R(2)],
  ['ESPACE', R(3)],
  ['STRASSE', R(4)],
  ['__PROTO__', R(5)],
  ['SANS-REFERENCE', R(6)],
  ['SANS-REFERENCE-DOUBLON-2', R(7)],
  ['CASSE-DOUBLON-2', R(8)],
  ['ARCH', R(9)],
])
const RECENT = record('AB1003', 99)

interface Cas {
  avant: Record<string, string>
  quota?: number
  refuserDesLa?: number
  // After the first start: what the stored dossiers read as (as a backup would hold them), and
  // whether the old key is gone.
  lus: Record<string, unknown> | null
  fini: boolean
}

const CAS: Record<string, Cas> = {
  'nothing stored': { avant: {}, lus: null, fini: true },
  'an empty old key': { avant: { [CONTRATS_KEY]: '{}' }, lus: null, fini: true },
  'a hundred dossiers': { avant: { [CONTRATS_KEY]: texte(CENT) }, lus: CENT, fini: true },
  'unreadable old text': { avant: { [CONTRATS_KEY]: '{"AB1":{"ref"' }, lus: null, fini: true },
  'an old key that is a list': { avant: { [CONTRATS_KEY]: '[1,2]' }, lus: null, fini: true },
  'records that are not objects, and a reference not normalised': {
    avant: { [CONTRATS_KEY]: texte({ A1: 5, B2: 'texte', C3: null, ab4: record('ab4', 1) }) },
    lus: { A1: 5, B2: 'texte', C3: null, AB4: record('ab4', 1) },
    fini: true,
  },
  'references from outside: case, blanks, ß, __proto__, empty, two that meet in one form': {
    avant: { [CONTRATS_KEY]: ETRANGES },
    lus: ETRANGES_LUS,
    fini: true,
  },
  'the same, a write refused after three of them': {
    avant: { [CONTRATS_KEY]: ETRANGES }, refuserDesLa: 4, lus: ETRANGES_LUS, fini: false,
  },
  'the same, with room for the dossiers only once the old key shrinks': {
    avant: { [CONTRATS_KEY]: ETRANGES }, quota: ETRANGES.length * 1.6, lus: ETRANGES_LUS, fini: true,
  },
  'a dossier saved under its own key before the old key was removed': {
    avant: { [CONTRATS_KEY]: texte(CENT), [CLE('AB1003')]: texte(RECENT) },
    lus: { ...CENT, AB1003: RECENT },
    fini: true,
  },
  'a write refused after 40 of them (crash, full disk)': {
    avant: { [CONTRATS_KEY]: texte(CENT) }, refuserDesLa: 41, lus: CENT, fini: false,
  },
  'a storage that refuses the first write': {
    avant: { [CONTRATS_KEY]: texte(CENT) }, refuserDesLa: 1, lus: CENT, fini: false,
  },
  'a storage without room for both copies': {
    avant: { [CONTRATS_KEY]: texte(CENT) }, quota: taille({ [CONTRATS_KEY]: texte(CENT) }) + 500, lus: CENT, fini: false,
  },
  'a storage with room for the dossiers once the old key shrinks': {
    avant: { [CONTRATS_KEY]: texte(CENT) }, quota: taille({ [CONTRATS_KEY]: texte(CENT) }) * 1.2, lus: CENT, fini: true,
  },
}

afterEach(() => vi.restoreAllMocks())

describe('moving the dossiers of the old key to their own keys', () => {
  vi.spyOn(console, 'error').mockImplementation(() => {})

  it.each(Object.entries(CAS))('%s', (_nom, cas) => {
    const stockage = creerStockageDeTest(cas.avant, cas.quota)
    stockage.refuserDesLa = cas.refuserDesLa ?? Infinity
    expect(migrerContrats(stockage)).toBe(cas.fini)
    expect(stockage.items.has(CONTRATS_KEY)).toBe(!cas.fini)
    expect(contratsASauvegarder(stockage)).toEqual(cas.lus)
    for (const [ref, valeur] of Object.entries(cas.lus ?? {})) {
      const propre = stockage.items.get(CLE(ref))
      if (propre !== undefined) expect(JSON.parse(propre)).toEqual(valeur)
    }

    // The next start, with room and no refusal, finishes the move and loses nothing.
    stockage.refuserDesLa = Infinity
    stockage.quota = Infinity
    expect(migrerContrats(stockage)).toBe(true)
    expect(stockage.items.has(CONTRATS_KEY)).toBe(false)
    expect(contratsASauvegarder(stockage)).toEqual(cas.lus)
    const attendues = Object.keys(cas.lus ?? {}).map(CLE).sort()
    expect([...stockage.items.keys()].sort()).toEqual(attendues)
  })

  it('copies each record as it was stored, and writes nothing when there is nothing to move', () => {
    const ancien = '{"A1":{"user_id":"local","ref":"A1","data":{"n":"é"},"version":2,"updated_at":"t"}}'
    const stockage = creerStockageDeTest({ [CONTRATS_KEY]: ancien })
    migrerContrats(stockage)
    expect(stockage.items.get(CLE('A1'))).toBe('{"user_id":"local","ref":"A1","data":{"n":"é"},"version":2,"updated_at":"t"}')
    const ecritures = stockage.ecritures
    migrerContrats(stockage)
    expect(stockage.ecritures).toBe(ecritures)
  })

  it('keeps the old key whole until every dossier has its own key', () => {
    const stockage = creerStockageDeTest({ [CONTRATS_KEY]: texte(CENT) })
    const removeItem = vi.spyOn(stockage, 'removeItem')
    const setItem = vi.spyOn(stockage, 'setItem')
    migrerContrats(stockage)
    expect(removeItem.mock.calls).toEqual([[CONTRATS_KEY]])
    expect(setItem.mock.calls.filter(([k]) => k === CONTRATS_KEY)).toEqual([])
    expect(removeItem.mock.invocationCallOrder[0]).toBeGreaterThan(Math.max(...setItem.mock.invocationCallOrder))
  })
})
