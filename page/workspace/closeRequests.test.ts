import { beforeEach, describe, expect, it } from 'vitest'
import { useCloseRequestsStore } from './closeRequests'
import { useWorkspacesStore } from './workspaces'
import type { SaveState, Workspace } from './workspaceTypes'

// The real contracts store, over the test local storage.
let store: ReturnType<typeof useWorkspacesStore>
let requetes: ReturnType<typeof useCloseRequestsStore>

async function wsDeTest(saveState: SaveState, saisie: Partial<Workspace> = {}): Promise<Workspace> {
  const ws = await store.wsAdd()
  if (!ws) throw new Error('aucun espace')
  Object.assign(ws, { saveState, ...saisie })
  return ws
}

describe('close requests', () => {
  beforeEach(() => {
    store = useWorkspacesStore()
    requetes = useCloseRequestsStore()
  })

  it('does nothing for the only workspace when it holds no input', async () => {
    const ws = await wsDeTest('empty')
    requetes.requestClose(ws.id)
    expect(store.workspaces.map((w) => w.id)).toEqual([ws.id])
    expect(requetes.action).toBeNull()
  })

  it('replaces the only workspace by a fresh one when it is saved', async () => {
    const ws = await wsDeTest('saved', { ref: 'AB123' })
    requetes.requestClose(ws.id)
    expect(store.getWs(ws.id)).toBeNull()
    expect(store.workspaces).toHaveLength(1)
    expect(store.activeWs?.saveState).toBe('empty')
  })

  it.each<[string, SaveState, Partial<Workspace>]>([
    ['without input', 'local', {}],
    ['saved', 'saved', { ref: 'AB123' }],
    ['empty after a failed load', 'empty', { ref: 'AB123' }],
    ['loading', 'loading', { ref: 'AB123' }],
  ])('closes at once a workspace %s', async (_cas, etat, saisie) => {
    await wsDeTest('empty')
    const ws = await wsDeTest(etat, saisie)
    requetes.requestClose(ws.id)
    expect(store.getWs(ws.id)).toBeNull()
    expect(requetes.action).toBeNull()
  })

  it.each<[SaveState, Partial<Workspace>]>([
    ['dirty', { ref: 'AB123' }],
    ['error', { ref: 'AB123' }],
    ['local', { data: { commentaire: 'affaire nouvelle' } }],
  ])('asks before closing a workspace in state %s', async (etat, saisie) => {
    await wsDeTest('empty')
    const ws = await wsDeTest(etat, saisie)
    requetes.requestClose(ws.id)
    expect(store.getWs(ws.id)).not.toBeNull()
    expect(requetes.action).toEqual({ type: 'close', wsId: ws.id })
  })

  it('ignores a workspace that is not open', () => {
    requetes.requestClose('ws_42')
    requetes.requestClear('ws_42')
    expect(requetes.action).toBeNull()
  })

  it('asks before clearing a workspace with input only', async () => {
    const vide = await wsDeTest('empty')
    requetes.requestClear(vide.id)
    expect(requetes.action).toBeNull()
    const ws = await wsDeTest('saved', { ref: 'AB123' })
    requetes.requestClear(ws.id)
    expect(requetes.action).toEqual({ type: 'clear', wsId: ws.id })
  })

  it('keeps only the latest request and clears it on dismiss', async () => {
    await wsDeTest('empty')
    const a = await wsDeTest('dirty', { ref: 'A1' })
    const b = await wsDeTest('dirty', { ref: 'B1' })
    requetes.requestClose(a.id)
    requetes.requestClear(b.id)
    expect(requetes.action).toEqual({ type: 'clear', wsId: b.id })
    requetes.dismiss()
    expect(requetes.action).toBeNull()
  })
})
