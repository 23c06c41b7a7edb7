import { describe, expect, it, vi } from 'vitest'
import { saveContrat } from '../stores/contrats'
import { entreeStockee, listeStockee } from '../test/listeStockee'
import { contratsReels, MAINTENANT, HEURE, entree, listeEcrite, stockerListe, dossier, stocke, store, ajouterWs, preparerWorkspaces } from '../test/workspacesDeTest'
import { WS_LIST_KEY, type StoredWorkspace } from './workspaceTypes'

// The real contracts store over the test local storage, its two calls watched.
vi.mock('../stores/contrats', async (io) => (await import('../test/contratsSurveilles')).contratsSurveilles(await io()))
preparerWorkspaces()

describe('restoreFromLS', () => {
  it.each([
    [false, 'no list', null],
    [false, 'a list that is not an object', [1, 2]],
    [false, 'an empty list', { counter: 2, activeId: null, workspaces: [] }],
  ])('resolves to %j for %s', async (attendu, _cas, valeur) => {
    if (valeur !== null) stockerListe(valeur)
    await expect(store.restoreFromLS()).resolves.toBe(attendu)
  })

  it('resolves to false on unreadable text, reports it, and replaces it at the next write', async () => {
    localStorage.setItem(WS_LIST_KEY, '{"counter": 3, "work')
    await expect(store.restoreFromLS()).resolves.toBe(false)
    expect(console.error).toHaveBeenCalledWith('[antecedents] restore failed:', expect.any(SyntaxError))
    await ajouterWs()
    expect(listeEcrite().workspaces.map((w) => w.id)).toEqual(['ws_1'])
  })

  it('reports nothing when there is no list yet', async () => {
    await store.restoreFromLS()
    expect(console.error).not.toHaveBeenCalled()
  })

  it.each([
    ['no counter', undefined, 'ws_8'],
    ['a counter below the ids', 2, 'ws_8'],
    ['a counter that is not a whole number', '12', 'ws_8'],
    ['a counter above the ids', 12, 'ws_13'],
  ])('numbers the next workspace after every restored id with %s', async (_cas, compteur, attendu) => {
    stockerListe({ counter: compteur, activeId: 'ws_7', workspaces: [entree('ws_7', { lastActivated: 0 }), entree('ws_3', { lastActivated: 0 })] })
    await store.restoreFromLS()
    expect((await ajouterWs()).id).toBe(attendu)
    expect(new Set(store.workspaces.map((w) => w.id)).size).toBe(3)
  })

  it('fills missing members with their defaults and writes modeAN back unchanged', async () => {
    stockerListe({
      counter: 2,
      activeId: 'ws_1',
      workspaces: [
        { id: 'ws_1', localData: { commentaire: 'x', validationHidden: true } },
        { id: 'ws_2', label: 'Nouveau', ref: '', dateEffet: null, motoMode: true, modeAN: true, lastActivated: 0 },
      ],
    })
    await store.restoreFromLS()
    expect(store.getWs('ws_1')).toMatchObject({
      label: 'Nouveau', ref: '', dateEffet: null, motoMode: false, modeAN: false, lastActivated: 0,
      saveState: 'local', data: { commentaire: 'x', validationHidden: false }, _version: null,
    })
    store.persist()
    expect(listeEcrite().workspaces[1]).toEqual(
      { id: 'ws_2', label: 'Nouveau', ref: '', dateEffet: null, motoMode: true, modeAN: true, lastActivated: 0 })
  })

  it.each([
    ['exactly 72 hours ago', 72 * HEURE, true],
    ['72 hours and a millisecond ago', 72 * HEURE + 1, false],
  ])('keeps a saved dossier last activated %s: %j', async (_cas, age, garde) => {
    stockerListe(listeStockee([entree('ws_1', { ref: 'AB1', lastActivated: MAINTENANT - age }), entree('ws_2', { lastActivated: 0 })], { counter: 2, activeId: 'ws_2' }))
    await store.restoreFromLS()
    expect(store.getWs('ws_1') !== null).toBe(garde)
  })

  it('drops stale workspaces with nothing to lose and keeps the rest', async () => {
    await dossier('OLDSAVED', { commentaire: 'ancien' })
    await dossier('ACTIVE', { commentaire: 'actif' })
    await dossier('NEVER', {})
    stockerListe(
      listeStockee(
        [
          entree('ws_1', { ref: 'OLDSAVED' }),
          entree('ws_2', { localData: { commentaire: 'affaire nouvelle' } }),
          entree('ws_3', { ref: 'OLDPENDING', pendingData: { commentaire: 'non sauvé' } }),
          entree('ws_4'),
          entree('ws_5', { ref: 'ACTIVE' }),
          entree('ws_6', { ref: 'NEVER', lastActivated: 0 }),
          entree('ws_7', { ref: 'RECENT', lastActivated: MAINTENANT - 71 * HEURE }),
        ],
        { counter: 9, activeId: 'ws_5' },
      ),
    )
    await expect(store.restoreFromLS()).resolves.toBe(true)
    expect(store.workspaces.map((w) => w.id)).toEqual(['ws_2', 'ws_3', 'ws_5', 'ws_6', 'ws_7'])
    expect(store.activeWsId).toBe('ws_5')
    expect(store.counter).toBe(9)
    expect(store.getWs('ws_2')).toMatchObject({ saveState: 'local', data: { commentaire: 'affaire nouvelle' } })
    expect(store.getWs('ws_5')?.data.commentaire).toBe('actif')
  })

  it('activates the first workspace when the stored active id names none', async () => {
    stockerListe(listeStockee([entree('ws_1', { lastActivated: 0 }), entree('ws_2', { lastActivated: 0 })], { counter: 2, activeId: 'ws_99' }))
    await store.restoreFromLS()
    expect(store.activeWsId).toBe('ws_1')
  })

  it('keeps a stale workspace that becomes active because the stored active id names none', async () => {
    stockerListe(listeStockee([entree('ws_old'), entree('ws_drop'), entree('ws_keep', { localData: { commentaire: 'x' } })], { counter: 2, activeId: 'ws_gone' }))
    await store.restoreFromLS()
    expect(store.workspaces.map((w) => w.id)).toEqual(['ws_old', 'ws_keep'])
    expect(store.activeWsId).toBe('ws_old')
  })
})

describe('restoring a list of workspaces that cannot all be tabs', () => {
  const DEUX_53 = 2 ** 53

  it('renumbers a second workspace of the same id, so that each case has its own tab', async () => {
    stockerListe(listeStockee([
      entreeStockee('ws_1', { localData: { commentaire: 'premier' } }),
      entreeStockee('ws_1', { localData: { commentaire: 'second' } }),
      entreeStockee('ws_2'),
    ], { counter: 2, activeId: 'ws_1' }))
    await store.restoreFromLS()
    const ids = store.workspaces.map((w) => w.id)
    expect(ids).toEqual(['ws_1', 'ws_3', 'ws_2'])
    expect(store.activeWsId).toBe('ws_1')
    expect(store.getWs('ws_3')?.data.commentaire).toBe('second')
    store.doClose('ws_3')
    expect(store.workspaces.map((w) => w.data.commentaire)).toEqual(['premier', undefined])
    expect((await ajouterWs()).id).toBe('ws_4')
  })

  it.each([
    ['a counter at 2^53', { counter: DEUX_53 }, ['ws_1', 'ws_2']],
    ['a counter past the safe integers', { counter: DEUX_53 + 2 }, ['ws_1', 'ws_2']],
    ['a negative counter', { counter: -5 }, ['ws_1', 'ws_2']],
  ])('numbers new workspaces after the ids in use with %s', async (_cas, champs, attendus) => {
    stockerListe(listeStockee([entreeStockee('ws_1'), entreeStockee('ws_2')], champs))
    await store.restoreFromLS()
    expect(store.workspaces.map((w) => w.id)).toEqual(attendus)
    const nouveaux = [await ajouterWs(), await ajouterWs(), await ajouterWs()].map((w) => w.id)
    expect(nouveaux).toEqual(['ws_3', 'ws_4', 'ws_5'])
  })

  it('renumbers ids out of range and entries without an id, keeping their content and the active one', async () => {
    const horsLimite = `ws_${DEUX_53 + 1}`
    stockerListe({ counter: DEUX_53, activeId: horsLimite, workspaces: [
      entreeStockee(horsLimite, { localData: { commentaire: 'actif' } }),
      { ...entreeStockee('x'), id: 7, localData: { commentaire: 'sans id' } },
      entreeStockee('ws_2'),
    ] })
    await store.restoreFromLS()
    expect(store.workspaces.map((w) => [w.id, w.data.commentaire])).toEqual(
      [['ws_3', 'actif'], ['ws_4', 'sans id'], ['ws_2', undefined]])
    expect(store.activeWsId).toBe('ws_3')
    expect((await ajouterWs()).id).toBe('ws_5')
  })

  it('opens the active workspace and the most recently activated ones, ten in all, and files the others', async () => {
    await dossier('REF5', { commentaire: 'enregistré' })
    const entrees = Array.from({ length: 2000 }, (_, i) => {
      const n = i + 1
      const champs: Partial<StoredWorkspace> = { lastActivated: MAINTENANT - n * 1000 }
      if (n % 3 === 0) champs.localData = { commentaire: `nouvelle ${n}` }
      else if (n % 3 === 1) Object.assign(champs, { ref: `REF${n}`, pendingData: { commentaire: `en cours ${n}` } })
      else champs.ref = `REF${n}`
      return entreeStockee(`ws_${n}`, champs)
    })
    stockerListe(listeStockee(entrees, { counter: 2000, activeId: 'ws_1500' }))
    await expect(store.restoreFromLS()).resolves.toBe(true)
    expect(store.workspaces.map((w) => w.id)).toEqual(
      ['ws_1', 'ws_2', 'ws_3', 'ws_4', 'ws_5', 'ws_6', 'ws_7', 'ws_8', 'ws_9', 'ws_1500'])
    expect(store.activeWsId).toBe('ws_1500')
    expect(listeEcrite().workspaces).toHaveLength(10)
    // Nothing typed is lost: unsaved content is filed under its reference, a new case under one
    // of its own; a stored dossier stays as it was.
    expect((await stocke('REF1000'))?.data.commentaire).toBe('en cours 1000')
    expect((await stocke('AFFAIRE-NOUVELLE-999'))?.data.commentaire).toBe('nouvelle 999')
    expect((await stocke('REF5'))?.data.commentaire).toBe('enregistré')
    expect(await stocke('AFFAIRE-NOUVELLE-3')).toBeNull()
    expect((await ajouterWs()).id).toBe('ws_2001')
  })

  it('files a new case beside a dossier of the same name and keeps open what it could not file', async () => {
    await dossier('AFFAIRE-NOUVELLE-11', { commentaire: 'déjà là' })
    const entrees = Array.from({ length: 12 }, (_, i) => entreeStockee(`ws_${i + 1}`, {
      lastActivated: MAINTENANT - (i + 1) * 1000, localData: { commentaire: `nouvelle ${i + 1}` } }))
    stockerListe(listeStockee(entrees, { activeId: 'ws_1' }))
    vi.mocked(saveContrat).mockImplementation(async (u, ref, data, v) => {
      if (ref === 'AFFAIRE-NOUVELLE-12') throw new DOMException('plein', 'QuotaExceededError')
      return contratsReels.saveContrat(u, ref, data, v)
    })
    await store.restoreFromLS()
    expect(store.workspaces.map((w) => w.id)).toEqual(
      ['ws_1', 'ws_2', 'ws_3', 'ws_4', 'ws_5', 'ws_6', 'ws_7', 'ws_8', 'ws_9', 'ws_10', 'ws_12'])
    expect((await stocke('AFFAIRE-NOUVELLE-11'))?.data.commentaire).toBe('déjà là')
    expect((await stocke('AFFAIRE-NOUVELLE-11-1'))?.data.commentaire).toBe('nouvelle 11')
  })
})

describe('restoring a stored list with a value nested too deep', () => {
  it('leaves the member out, keeps the rest of the case, and writes the list again', async () => {
    // Planted as text: the engine that reads it back cannot write it again.
    const texte = JSON.stringify(listeStockee([entreeStockee('ws_1', { localData: { commentaire: 'gardé', x: 0 } })]))
    localStorage.setItem(WS_LIST_KEY, texte.replace('"x":0', `"x":${'['.repeat(40_000)}${']'.repeat(40_000)}`))
    await store.restoreFromLS()
    const ws = store.getWs('ws_1')
    expect(ws?.data).toEqual({ commentaire: 'gardé', validationHidden: false })
    expect(console.error).toHaveBeenCalledWith('[antecedents] stored members left out, too deep or too large:', 'x')
    if (!ws) return
    ws.data.commentaire = 'modifié'
    store.markDirty(ws)
    expect(ws.saveState).toBe('local')
    expect(listeEcrite().workspaces[0].localData?.commentaire).toBe('modifié')
  })
})
