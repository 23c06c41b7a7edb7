import { beforeEach, describe, expect, it } from 'vitest'
import { construireArchive } from '../dossiers/archive'
import { CONTRATS_KEY } from '../stores/contrats'
import { fusionnerContrats } from '../stores/contratsFusion'
import { stockage } from '../test/setup'
import { planter } from '../test/stockageDeTest'
import { lireSauvegarde } from './backup'

// An archive of the dossiers list is a backup file: the restore reads it, and its merge adds its
// dossiers back exactly as they were stored, keeping the others.

const CLE = (ref: string) => `talvera_portable_contrat_v2:${ref}`
const TEXTES = new Map([
  ['A1', '{"user_id":"local","ref":"A1","data":{"commentaire":"é"},"version":4,"updated_at":"2021-01-01T00:00:00.000Z"}'],
  ['CASSE', '{pas du json'],
  ['DEJA', '{"ref":"DEJA","data":{"commentaire":"archivé"}}'],
])

beforeEach(() => {
  planter(stockage, { [CLE('DEJA')]: '{"ref":"DEJA","data":{"commentaire":"plus récent"}}', autre: 'x' })
})

function contratsDeLArchive(): Record<string, unknown> {
  const lu = lireSauvegarde(construireArchive(TEXTES))
  if (!lu.ok) throw new Error(lu.message)
  expect([...lu.valeur.keys()]).toEqual([CONTRATS_KEY])
  return lu.valeur.get(CONTRATS_KEY) as Record<string, unknown>
}

describe('restoring an archive as a merge', () => {
  it('adds its dossiers as stored, damaged one included, and keeps a dossier stored since', async () => {
    expect(await fusionnerContrats(contratsDeLArchive())).toEqual({
      ok: true,
      ajoutes: ['A1', 'CASSE'],
      conserves: ['DEJA'],
      ouverts: [],
      sansReference: [],
      doublons: [],
    })
    expect(Object.fromEntries(stockage.items)).toEqual({
      [CLE('A1')]: TEXTES.get('A1'),
      [CLE('CASSE')]: '{pas du json',
      [CLE('DEJA')]: '{"ref":"DEJA","data":{"commentaire":"plus récent"}}',
      autre: 'x',
    })
  })

  it('leaves out a reference open in a tab, which would save over it', async () => {
    expect(await fusionnerContrats(contratsDeLArchive(), new Set(['A1']))).toMatchObject({ ok: true, ajoutes: ['CASSE'], ouverts: ['A1'] })
    expect(stockage.items.has(CLE('A1'))).toBe(false)
  })

  it('adds nothing when the storage refuses one write', async () => {
    const avant = new Map(stockage.items)
    stockage.refuserDesLa = 2
    expect(await fusionnerContrats(contratsDeLArchive())).toEqual({ ok: false })
    expect(new Map(stockage.items)).toEqual(avant)
  })
})
