import { beforeEach, describe, expect, it } from 'vitest'
import { saveContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { ouvrirDossier } from './ouvertureDossier'
import { useWorkspacesStore } from './workspaces'

let store: ReturnType<typeof useWorkspacesStore>

beforeEach(async () => {
  store = useWorkspacesStore()
  await saveContrat(USER_ID, 'A1', { commentaire: 'le dossier A1' })
  await saveContrat(USER_ID, 'B2', { commentaire: 'le dossier B2' })
})

const refs = () => store.workspaces.map((w) => w.ref)

describe('opening a stored dossier', () => {
  it('reads it into the active tab when that tab is empty', async () => {
    await store.wsAdd()
    expect(await ouvrirDossier('A1')).toBe(true)
    expect(refs()).toEqual(['A1'])
    expect(store.activeWs?.data.commentaire).toBe('le dossier A1')
  })

  it('activates the tab that shows it already', async () => {
    const a = await store.wsAdd()
    await store.loadByRef(a!, 'A1')
    await store.wsAdd()
    expect(await ouvrirDossier('A1')).toBe(true)
    expect(refs()).toEqual(['A1', ''])
    expect(store.activeWsId).toBe(a!.id)
  })

  it.each([
    ['shows a dossier', async () => store.loadByRef(store.activeWs!, 'B2')],
    ['holds a new case', async () => {
      store.activeWs!.data.commentaire = 'en cours'
      store.markDirty(store.activeWs)
    }],
  ])('opens a new tab when the active one %s', async (_cas, remplir) => {
    await store.wsAdd()
    await remplir()
    const actif = store.activeWsId
    expect(await ouvrirDossier('A1')).toBe(true)
    expect(store.workspaces).toHaveLength(2)
    expect(store.activeWs?.ref).toBe('A1')
    expect(store.activeWsId).not.toBe(actif)
    expect(store.getWs(actif)?.data.commentaire).not.toBe('le dossier A1')
  })

  it('opens nothing when ten tabs hold new cases', async () => {
    for (let i = 0; i < 10; i++) {
      const ws = await store.wsAdd()
      ws!.data.commentaire = `cas ${i}`
      store.markDirty(ws)
    }
    expect(await ouvrirDossier('A1')).toBe(false)
    expect(store.workspaces).toHaveLength(10)
    expect(refs()).not.toContain('A1')
  })
})
