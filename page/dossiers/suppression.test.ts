import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { saveContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { creerStockageDeTest, type StockageDeTest } from '../test/stockageDeTest'
import { useIndexDossiers } from '../workspace/indexDossiers'
import { useWorkspacesStore } from '../workspace/workspaces'
import { DELAI_ANNULATION_MS, useSuppressionDossiers } from './suppression'

const CLE = (ref: string) => `talvera_portable_contrat_v2:${ref}`
const TEXTES: Record<string, string> = {
  [CLE('A1')]: '{"user_id":"local","ref":"A1","data":{"commentaire":"é"},"version":4,"updated_at":"2021-01-01T00:00:00.000Z"}',
  [CLE('B2')]: '{"ref":"B2","data":{}}',
  [CLE('CASSE')]: '{pas du json',
}

let storage: StockageDeTest
const dossiers = () => Object.fromEntries([...storage.items].filter(([k]) => k.startsWith(CLE(''))))

beforeEach(() => {
  storage = creerStockageDeTest({ ...TEXTES })
  vi.stubGlobal('localStorage', storage)
  vi.useFakeTimers()
})
afterEach(() => {
  vi.useRealTimers()
  vi.unstubAllGlobals()
})

describe('deleting dossiers', () => {
  it('removes them, then "Annuler" writes back exactly the texts stored, the damaged one too', async () => {
    const index = useIndexDossiers()
    await index.charger()
    const suppression = useSuppressionDossiers()
    expect(await suppression.supprimer(['A1', 'CASSE'])).toBe(true)
    expect(Object.keys(dossiers())).toEqual([CLE('B2')])
    await Promise.resolve()
    expect(index.resumes.map((r) => r.ref)).toEqual(['B2'])
    expect(suppression.derniere?.refs).toEqual(['A1', 'CASSE'])
    expect(suppression.annuler()).toEqual([])
    expect(dossiers()).toEqual(TEXTES)
    await Promise.resolve()
    expect(index.resumes.map((r) => r.ref).sort()).toEqual(['A1', 'B2', 'CASSE'])
    expect(suppression.derniere).toBeNull()
  })

  it('is kept until given up, then can no longer be taken back', async () => {
    const suppression = useSuppressionDossiers()
    await suppression.supprimer(['B2'])
    // The time to take it back is the undo offer's, which stops while the broker reads it.
    vi.advanceTimersByTime(10 * DELAI_ANNULATION_MS)
    expect(suppression.derniere).not.toBeNull()
    suppression.oublier()
    expect(suppression.derniere).toBeNull()
    expect(suppression.annuler()).toEqual([])
    expect(storage.items.has(CLE('B2'))).toBe(false)
  })

  it('keeps a dossier saved anew under the same reference over the deleted one', async () => {
    const suppression = useSuppressionDossiers()
    await suppression.supprimer(['A1', 'B2'])
    await saveContrat(USER_ID, 'A1', { commentaire: 'nouveau' })
    const nouveau = storage.items.get(CLE('A1'))
    expect(suppression.annuler()).toEqual(['A1'])
    expect(storage.items.get(CLE('A1'))).toBe(nouveau)
    expect(storage.items.get(CLE('B2'))).toBe(TEXTES[CLE('B2')])
  })

  it('leaves out a reference opened in a tab since, which would save over it', async () => {
    const suppression = useSuppressionDossiers()
    await suppression.supprimer(['A1', 'B2'])
    const espaces = useWorkspacesStore()
    const ws = await espaces.wsAdd()
    await espaces.loadByRef(ws!, 'B2')
    expect(suppression.annuler()).toEqual(['B2'])
    expect(storage.items.get(CLE('A1'))).toBe(TEXTES[CLE('A1')])
    expect(storage.items.has(CLE('B2'))).toBe(false)
  })

  it('removes nothing when the storage refuses one removal', async () => {
    const avant = new Map(storage.items)
    const retirer = storage.removeItem
    storage.removeItem = (cle) => {
      if (cle === CLE('B2')) throw new DOMException('The operation is insecure.', 'SecurityError')
      retirer(cle)
    }
    const suppression = useSuppressionDossiers()
    expect(await suppression.supprimer(['A1', 'B2', 'CASSE'])).toBe(false)
    expect(new Map(storage.items)).toEqual(avant)
    expect(suppression.derniere).toBeNull()
  })

  // Keys left as a restore of an earlier version stored them, on a storage too full to move them
  // under their normal reference: each is still deleted and put back under exactly its own key.
  it.each([['casse'], ['CASSE']])('deletes exactly the stored key it names (%s), beside one of the same normal form', async (nomme) => {
    const autre = nomme === 'casse' ? 'CASSE' : 'casse'
    const avant = { [CLE('casse')]: '{"ref":"casse","data":{"commentaire":"minuscules"}}', [CLE('CASSE')]: '{"ref":"CASSE","data":{}}' }
    storage = creerStockageDeTest(avant)
    storage.refuserDesLa = 1
    vi.stubGlobal('localStorage', storage)
    vi.spyOn(console, 'error').mockImplementation(() => {})
    const suppression = useSuppressionDossiers()
    expect(await suppression.supprimer([nomme])).toBe(true)
    expect(Object.keys(dossiers())).toEqual([CLE(autre)])
    storage.refuserDesLa = Infinity
    expect(suppression.annuler()).toEqual([])
    expect(dossiers()).toEqual(avant)
  })
})
