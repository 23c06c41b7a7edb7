import { describe, expect, it, vi } from 'vitest'
import { saveContrat } from '../stores/contrats'
import { contratsReels, listeEcrite, dossier, stocke, refuserEcrituresContrats, laisserFinir, store, ajouterWs, wsAvecReference, preparerWorkspaces } from '../test/workspacesDeTest'
import type { Workspace } from './workspaceTypes'

// The real contracts store over the test local storage, its two calls watched.
vi.mock('../stores/contrats', async (io) => (await import('../test/contratsSurveilles')).contratsSurveilles(await io()))
preparerWorkspaces()

describe('wsAdd at ten workspaces', () => {
  type Etat = 'empty' | 'saved' | 'dirty' | 'local'

  // Opens ten workspaces whose states are given oldest activation first; the
  // last one stays active.
  async function dixEspaces(etats: Etat[]): Promise<Workspace[]> {
    const espaces: Workspace[] = []
    for (const [i, etat] of etats.entries()) {
      const ws = etat === 'empty' || etat === 'local' ? await ajouterWs() : await wsAvecReference(`REF${i}`)
      if (etat === 'local') {
        ws.data.commentaire = `affaire ${i}`
        store.markDirty(ws)
      }
      if (etat === 'dirty') {
        ws.data.commentaire = `modifié ${i}`
        store.markDirtyDebounced(ws)
      }
      espaces.push(ws)
      vi.setSystemTime(Date.now() + 60_000)
    }
    const actif = await ajouterWs()
    store.activate(actif.id)
    espaces.push(actif)
    return espaces
  }

  it.each<[string, Etat[], number]>([
    ['the oldest empty one', ['saved', 'dirty', 'empty', 'local', 'empty', 'saved', 'saved', 'saved', 'saved'], 2],
    ['else the oldest saved one', ['local', 'dirty', 'saved', 'local', 'saved', 'dirty', 'local', 'local', 'local'], 2],
    ['else the oldest unsaved dossier', ['local', 'local', 'dirty', 'local', 'dirty', 'local', 'local', 'local', 'local'], 2],
  ])('closes %s to make room', async (_cas, etats, victime) => {
    const espaces = await dixEspaces(etats)
    const ajoute = await store.wsAdd()
    expect(ajoute).not.toBeNull()
    expect(store.workspaces).toHaveLength(10)
    expect(store.getWs(espaces[victime].id)).toBeNull()
    expect(store.activeWsId).toBe(ajoute?.id)
  })

  it('picks the least recently activated, whatever its place in the tabs', async () => {
    const espaces = await dixEspaces(Array<Etat>(9).fill('empty'))
    for (const i of [0, 1, 2, 4, 5, 6, 7, 8]) {
      vi.setSystemTime(Date.now() + 60_000)
      store.activate(espaces[i].id)
    }
    store.activate(espaces[9].id)
    await store.wsAdd()
    expect(store.getWs(espaces[3].id)).toBeNull()
    expect(store.workspaces).toHaveLength(10)
  })

  it('closes the first in tab order among equally old candidates', async () => {
    const espaces = await dixEspaces(Array<Etat>(9).fill('empty'))
    for (const ws of espaces.slice(0, 9)) ws.lastActivated = 0
    await store.wsAdd()
    expect(store.getWs(espaces[0].id)).toBeNull()
    expect(store.getWs(espaces[1].id)).not.toBeNull()
  })

  it('saves an unsaved dossier before closing it', async () => {
    const espaces = await dixEspaces(['local', 'dirty', 'local', 'local', 'local', 'local', 'local', 'local', 'local'])
    await store.wsAdd()
    expect(store.getWs(espaces[1].id)).toBeNull()
    expect((await stocke('REF1'))?.data.commentaire).toBe('modifié 1')
  })

  it('opens nothing when every other workspace is a new case', async () => {
    await dixEspaces(Array<Etat>(9).fill('local'))
    const avant = store.workspaces.map((w) => w.id)
    await expect(store.wsAdd()).resolves.toBeNull()
    expect(store.workspaces.map((w) => w.id)).toEqual(avant)
  })

  it('opens nothing and keeps the dossier when its save fails', async () => {
    const espaces = await dixEspaces(['local', 'dirty', 'local', 'local', 'local', 'local', 'local', 'local', 'local'])
    refuserEcrituresContrats(true)
    await expect(store.wsAdd()).resolves.toBeNull()
    expect(store.getWs(espaces[1].id)).toMatchObject({ saveState: 'error', data: { commentaire: 'modifié 1' } })
  })
})

describe('closing and clearing', () => {
  it('leaves one fresh empty workspace when the only one is closed', async () => {
    const ws = await wsAvecReference('AB123')
    store.doClose(ws.id)
    expect(store.workspaces).toHaveLength(1)
    expect(store.activeWs).toMatchObject({ ref: '', saveState: 'empty', label: 'Nouveau' })
    expect(store.activeWsId).not.toBe(ws.id)
  })

  it.each([
    ['a middle one activates its right-hand neighbour', 1, 'ws_3'],
    ['the last one activates the new last one', 3, 'ws_3'],
  ])('closing the active workspace: %s', async (_cas, position, attendu) => {
    for (let i = 0; i < 4; i++) await ajouterWs()
    const id = store.workspaces[position].id
    store.activate(id)
    store.doClose(id)
    expect(store.activeWsId).toBe(attendu)
  })

  it('keeps the active workspace when another one is closed', async () => {
    const premier = await ajouterWs()
    await ajouterWs()
    store.activate(premier.id)
    store.doClose('ws_2')
    expect(store.activeWsId).toBe(premier.id)
    expect(listeEcrite().workspaces.map((w) => w.id)).toEqual([premier.id])
  })

  it('closes after saving, and stays open when the save fails', async () => {
    const a = await wsAvecReference('AB123')
    const b = await wsAvecReference('CD456')
    for (const ws of [a, b]) {
      ws.data.commentaire = 'modifié'
      store.markDirtyDebounced(ws)
    }
    await expect(store.closeAfterSave(a.id)).resolves.toBe(true)
    expect(store.getWs(a.id)).toBeNull()
    expect((await stocke('AB123'))?.data.commentaire).toBe('modifié')
    refuserEcrituresContrats(true)
    await expect(store.closeAfterSave(b.id)).resolves.toBe(false)
    expect(store.getWs(b.id)?.saveState).toBe('error')
  })

  it('clears a workspace to empty and keeps its dossier stored', async () => {
    await dossier('MOT123', { commentaire: 'stocké' })
    const ws = await wsAvecReference('MOT123')
    ws.data.commentaire = 'x'
    store.doClear(ws)
    expect(ws).toMatchObject({ ref: '', dateEffet: null, motoMode: false, data: {}, saveState: 'empty' })
    expect(((await stocke('MOT123')) !== null)).toBe(true)
  })

  it('smartClean closes the others that are safe and counts the rest', async () => {
    await ajouterWs()
    await wsAvecReference('SAVED1')
    const modifie = await wsAvecReference('DIRTY1')
    modifie.data.commentaire = 'x'
    store.markDirtyDebounced(modifie)
    const local = await ajouterWs()
    local.data.commentaire = 'y'
    store.markDirty(local)
    const actif = await ajouterWs()
    expect(store.smartClean()).toEqual({ closedSafe: 2, remainingUnsaved: 2, localRemaining: 1 })
    expect(store.workspaces.map((w) => w.id)).toEqual([modifie.id, local.id, actif.id])
  })

  it('closeUnsaved saves dossiers, discards new cases and keeps a dossier whose save fails', async () => {
    const ok = await wsAvecReference('OK1')
    const ko = await wsAvecReference('KO1')
    const local = await ajouterWs()
    for (const ws of [ok, ko, local]) {
      ws.data.commentaire = 'modifié'
      store.markDirty(ws)
    }
    await laisserFinir()
    ok.saveState = 'dirty'
    ko.saveState = 'dirty'
    const actif = await ajouterWs()
    vi.mocked(saveContrat).mockImplementation(async (userId, ref, data, base) => {
      if (ref === 'KO1') throw new Error('plein')
      return contratsReels.saveContrat(userId, ref, data, base)
    })
    await store.closeUnsaved()
    expect(store.workspaces.map((w) => w.id)).toEqual([ko.id, actif.id])
    expect((await stocke('OK1'))?.data.commentaire).toBe('modifié')
  })

  it('toggles moto mode and saves it unless the workspace is empty', async () => {
    const vide = await ajouterWs()
    store.toggleMoto(vide)
    expect(vide).toMatchObject({ motoMode: true, saveState: 'empty' })
    const ws = await wsAvecReference('AB123')
    store.toggleMoto(ws)
    await laisserFinir()
    expect((await stocke('AB123'))?.data.motoMode).toBe(true)
  })
})
