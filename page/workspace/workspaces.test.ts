import { describe, expect, it, vi } from 'vitest'
import { saveContrat } from '../stores/contrats'
import { EFFET, periode, listeEcrite, stocke, refuserEcrituresContrats, laisserFinir, store, ajouterWs, wsAvecReference, preparerWorkspaces } from '../test/workspacesDeTest'
import { WS_LIST_KEY, type Workspace } from './workspaceTypes'

// The real contracts store over the test local storage, its two calls watched.
vi.mock('../stores/contrats', async (io) => (await import('../test/contratsSurveilles')).contratsSurveilles(await io()))
preparerWorkspaces()

describe('before a backup and a restore', () => {
  it('enregistrerTout saves a dossier whose save waits for its delay, and writes new cases into the list', async () => {
    const dossierEnCours = await wsAvecReference('AB123')
    const affaire = await ajouterWs()
    dossierEnCours.data.commentaire = 'tapé à l’instant'
    store.markDirtyDebounced(dossierEnCours)
    // A new case whose last change has not reached the list yet.
    affaire.data.periodes = [periode('01/02/2021')]
    affaire.saveState = 'local'
    await store.enregistrerTout()
    expect((await stocke('AB123'))?.data.commentaire).toBe('tapé à l’instant')
    expect(dossierEnCours.saveState).toBe('saved')
    expect(listeEcrite().workspaces[1].localData?.periodes?.[0].debut).toBe('01/02/2021')
    await vi.advanceTimersByTimeAsync(1000)
    expect(vi.mocked(saveContrat)).toHaveBeenCalledTimes(1)
  })

  it('suspendre stops the list writes, the scheduled saves and the retries until reprendre', async () => {
    const enAttente = await wsAvecReference('AB123')
    const enEchec = await wsAvecReference('CD456')
    enAttente.data.commentaire = 'plus tard'
    store.markDirtyDebounced(enAttente)
    refuserEcrituresContrats(true)
    store.markDirty(enEchec)
    await laisserFinir()
    expect(enEchec.saveState).toBe('error')
    refuserEcrituresContrats(false)
    const listeAvant = localStorage.getItem(WS_LIST_KEY)
    const appelsAvant = vi.mocked(saveContrat).mock.calls.length

    store.suspendre()
    expect(vi.getTimerCount()).toBe(0)
    store.activate(enAttente.id)
    store.persist()
    store.markDirty(enAttente)
    await store.saveNow(enEchec)
    await vi.advanceTimersByTimeAsync(20000)
    expect(vi.mocked(saveContrat)).toHaveBeenCalledTimes(appelsAvant)
    expect(localStorage.getItem(WS_LIST_KEY)).toBe(listeAvant)

    store.reprendre()
    await laisserFinir()
    expect(enAttente.saveState).toBe('saved')
    expect(enEchec.saveState).toBe('saved')
    expect((await stocke('AB123'))?.data.commentaire).toBe('plus tard')
    expect(listeEcrite().workspaces.map((w) => w.pendingData)).toEqual([undefined, undefined])
  })
})

describe('storage full', () => {
  it('says so while a dossier cannot be saved for want of space, and not for another failure', async () => {
    const ws = await wsAvecReference('AB123')
    refuserEcrituresContrats(true)
    ws.data.commentaire = 'note'
    store.markDirty(ws)
    await laisserFinir()
    expect(ws.saveState).toBe('error')
    expect(store.stockagePlein).toBe(true)
    refuserEcrituresContrats(false)
    await vi.advanceTimersByTimeAsync(5000)
    expect(ws.saveState).toBe('saved')
    expect(store.stockagePlein).toBe(false)

    vi.mocked(saveContrat).mockRejectedValue(new Error('autre panne'))
    store.markDirty(ws)
    await laisserFinir()
    expect(ws.saveState).toBe('error')
    expect(store.stockagePlein).toBe(false)
  })

  it('says so while the workspace list cannot be written for want of space', async () => {
    const ws = await ajouterWs()
    const ecrire = vi.spyOn(localStorage, 'setItem').mockImplementation(() => {
      throw new DOMException('plein', 'QuotaExceededError')
    })
    store.markDirty(ws)
    expect(store.stockagePlein).toBe(true)
    ecrire.mockRestore()
    store.persist()
    expect(store.stockagePlein).toBe(false)
  })
})

describe('hasAnyInput and isSafeToClose', () => {
  function wsDeTest(extra: Partial<Workspace>): Workspace {
    return {
      id: 'ws_1', label: 'Nouveau', ref: '', dateEffet: null, motoMode: false, modeAN: false,
      saveState: 'empty', data: {}, lastActivated: 0, ...extra,
    }
  }

  it.each<[string, Partial<Workspace>, boolean]>([
    ['a fresh workspace', {}, false],
    ['a reference', { ref: 'AB1' }, true],
    ['an effective date', { dateEffet: EFFET }, true],
    ['a comment', { data: { commentaire: 'note' } }, true],
    ['a blank comment', { data: { commentaire: '  \n' } }, false],
    ['a period start', { data: { periodes: [periode('01/01/2020')] } }, true],
    ['a period end', { data: { periodes: [periode('', '01/01/2021')] } }, true],
    ['a period insurer', { data: { periodes: [{ ...periode(''), indicatif: 'AXA' }] } }, true],
    ['only a plate and an anniversary', { data: { periodes: [{ ...periode(''), immat: 'AB-123-CD', echeance: '01/04' }] } }, false],
    ['only moto mode', { motoMode: true }, false],
    ['only a claim', { data: { corrections: { sinistres_saisis: [{ type: 'Vol', date: '', resp: null }] } } }, true],
    ['only a moto claim', { data: { corrections: { sinistres_saisis_moto: [{ type: 'Vol' }] } } }, true],
    ['an emptied claim list', { data: { corrections: { sinistres_saisis: [] } } }, false],
    ['a correction value', { data: { corrections: { crm_declare: '0,85' } } }, true],
    ['a blank correction value', { data: { corrections: { crm_declare: '   ' } } }, false],
    ['corrections stored as a text', { data: { corrections: 'abc' as never } }, false],
    ['periods stored as a text', { data: { periodes: 'abc' as never } }, false],
    ['a null period', { data: { periodes: [null as never, periode('01/01/2020')] } }, true],
  ])('%s: %j', (_cas, extra, attendu) => {
    expect(store.hasAnyInput(wsDeTest(extra))).toBe(attendu)
  })

  it('is false for a missing workspace', () => {
    expect(store.hasAnyInput(null)).toBe(false)
  })

  it.each<[Partial<Workspace>, boolean]>([
    [{ saveState: 'empty' }, true],
    [{ saveState: 'saved', ref: 'AB1' }, true],
    [{ saveState: 'saved' }, false],
    [{ saveState: 'dirty', ref: 'AB1' }, false],
    [{ saveState: 'local' }, false],
    [{ saveState: 'loading', ref: 'AB1' }, false],
    [{ saveState: 'error', ref: 'AB1' }, false],
  ])('isSafeToClose %j: %j', (extra, attendu) => {
    expect(store.isSafeToClose(wsDeTest(extra))).toBe(attendu)
  })
})
