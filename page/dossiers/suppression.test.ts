import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { saveContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { stockage } from '../test/setup'
import { planter } from '../test/stockageDeTest'
import { useIndexDossiers } from '../workspace/indexDossiers'
import { useWorkspacesStore } from '../workspace/workspaces'
import { DELAI_ANNULATION_MS, useSuppressionDossiers } from './suppression'

const CLE = (ref: string) => `talvera_portable_contrat_v2:${ref}`
const TEXTES: Record<string, string> = {
  [CLE('A1')]: '{"user_id":"local","ref":"A1","data":{"commentaire":"é"},"version":4,"updated_at":"2021-01-01T00:00:00.000Z"}',
  [CLE('B2')]: '{"ref":"B2","data":{}}',
  [CLE('CASSE')]: '{pas du json',
}

const dossiers = () => Object.fromEntries([...stockage.items].filter(([k]) => k.startsWith(CLE(''))))

beforeEach(() => {
  planter(stockage, TEXTES)
  vi.useFakeTimers()
})
afterEach(() => {
  vi.useRealTimers()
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
    expect(stockage.items.has(CLE('B2'))).toBe(false)
  })

  it('keeps a dossier saved anew under the same reference over the deleted one', async () => {
    const suppression = useSuppressionDossiers()
    await suppression.supprimer(['A1', 'B2'])
    await saveContrat(USER_ID, 'A1', { commentaire: 'nouveau' })
    const nouveau = stockage.items.get(CLE('A1'))
    expect(suppression.annuler()).toEqual(['A1'])
    expect(stockage.items.get(CLE('A1'))).toBe(nouveau)
    expect(stockage.items.get(CLE('B2'))).toBe(TEXTES[CLE('B2')])
  })

  it('leaves out a reference opened in a tab since, which would save over it', async () => {
    const suppression = useSuppressionDossiers()
    await suppression.supprimer(['A1', 'B2'])
    const espaces = useWorkspacesStore()
    const ws = await espaces.wsAdd()
    await espaces.loadByRef(ws!, 'B2')
    expect(suppression.annuler()).toEqual(['B2'])
    expect(stockage.items.get(CLE('A1'))).toBe(TEXTES[CLE('A1')])
    expect(stockage.items.has(CLE('B2'))).toBe(false)
  })

  it('removes nothing when the storage refuses one removal', async () => {
    const avant = new Map(stockage.items)
    stockage.refuserSuppression = (cle) => cle === CLE('B2')
    const suppression = useSuppressionDossiers()
    expect(await suppression.supprimer(['A1', 'B2', 'CASSE'])).toBe(false)
    expect(new Map(stockage.items)).toEqual(avant)
    expect(suppression.derniere).toBeNull()
  })

  // Keys left as a restore of an earlier version stored them, on a storage too full to move them
  // under their normal reference: each is still deleted and put back under exactly its own key.
  it.each([['casse'], ['CASSE']])('deletes exactly the stored key it names (%s), beside one of the same normal form', async (nomme) => {
    const autre = nomme === 'casse' ? 'CASSE' : 'casse'
    const avant = { [CLE('casse')]: '{"ref":"casse","data":{"commentaire":"minuscules"}}', [CLE('CASSE')]: '{"ref":"CASSE","data":{}}' }
    stockage.items.clear()
    planter(stockage, avant)
    stockage.refuserDesLa = 1
    vi.spyOn(console, 'error').mockImplementation(() => {})
    const suppression = useSuppressionDossiers()
    expect(await suppression.supprimer([nomme])).toBe(true)
    expect(Object.keys(dossiers())).toEqual([CLE(autre)])
    stockage.refuserDesLa = Infinity
    expect(suppression.annuler()).toEqual([])
    expect(dossiers()).toEqual(avant)
  })
})
