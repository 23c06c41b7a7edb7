import { describe, expect, it } from 'vitest'
import { PRODUITS_DEFAUT, resolveCompagnie } from '../domain/catalogue'
import { getContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { useWorkspacesStore } from './workspaces'

// One reference typed in different forms names one dossier everywhere: the tab that holds it,
// the record the contracts store keeps, and the product recognised from it.
describe('one reference, one dossier', () => {
  it.each([
    ['810MIA12', ' 810mia12 '],
    ['AB-12', 'ab-12'],
    ['810MIA12É', '\t810Mia12é\n'],
  ])('%j and %j open the same tab and the same stored record', async (premier, second) => {
    const store = useWorkspacesStore()
    const ws = (await store.wsAdd())!
    await store.ouvrirReference(ws, premier)
    ws.data.commentaire = 'note'
    expect(await store.saveNow(ws)).toBe(true)

    const autre = (await store.wsAdd())!
    await store.ouvrirReference(autre, second)
    expect(store.activeWsId).toBe(ws.id)
    expect(autre.ref).toBe('')
    expect((await getContrat(USER_ID, second))?.ref).toBe(ws.ref)
    expect((await getContrat(USER_ID, second))?.data.commentaire).toBe('note')
    expect(resolveCompagnie(PRODUITS_DEFAUT, second)).toBe(resolveCompagnie(PRODUITS_DEFAUT, ws.ref))
  })
})
