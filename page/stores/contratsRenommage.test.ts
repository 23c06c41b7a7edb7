import { afterEach, describe, expect, it, vi } from 'vitest'
import { renommerClesNonNormales } from './contratsRenommage'
import { creerStockageDeTest } from '../test/stockageDeTest'

// Dossier keys left with a reference not in normal form (a restore of an earlier version moved a
// backup's references as they were) are moved under their normal reference, two that meet both
// kept, and a move interrupted at any point ends the same at the next start.

const CLE = (ref: string) => `talvera_portable_contrat_v2:${ref}`
const dossiers = (refs: Record<string, string>) =>
  Object.fromEntries(Object.entries(refs).map(([ref, texte]) => [CLE(ref), texte]))

const AVANT = dossiers({ casse: 'a', CASSE: 'b', ' ESPACE ': 'c', 'straße': 'd', __proto__x: 'e', arch: 'f', ARCH: 'g' })
const APRES = dossiers({ CASSE: 'b', 'CASSE-DOUBLON-2': 'a', ESPACE: 'c', STRASSE: 'd', __PROTO__X: 'e', ARCH: 'g', 'ARCH-DOUBLON-2': 'f' })

afterEach(() => vi.restoreAllMocks())

describe('dossier keys put in normal form', () => {
  it.each([
    ['every key normal: nothing written', dossiers({ A1: 'x', 'B 2': 'y' }), dossiers({ A1: 'x', 'B 2': 'y' })],
    ['keys from outside', AVANT, APRES],
    ['a move interrupted after its copy was written', { ...dossiers({ casse: 'a', CASSE: 'b', 'CASSE-DOUBLON-2': 'a' }) }, dossiers({ CASSE: 'b', 'CASSE-DOUBLON-2': 'a' })],
    ['a key "__proto__"', dossiers({ ['__proto__']: 'p' }), dossiers({ __PROTO__: 'p' })],
  ])('%s', (_nom, avant, apres) => {
    const stockage = creerStockageDeTest(avant)
    renommerClesNonNormales(stockage)
    expect(Object.fromEntries(stockage.items)).toEqual(apres)
  })

  it('ends the same when a write is refused at any point and the next start goes on', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {})
    for (let refus = 1; refus <= 8; refus++) {
      const stockage = creerStockageDeTest(AVANT)
      stockage.refuserDesLa = refus
      renommerClesNonNormales(stockage)
      stockage.refuserDesLa = Infinity
      renommerClesNonNormales(stockage)
      expect(Object.fromEntries(stockage.items), `refused from write ${refus}`).toEqual(APRES)
    }
  })
})
