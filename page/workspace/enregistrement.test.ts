import { describe, expect, it, vi } from 'vitest'
import { dayToIso } from '../domain/days'
import { saveContrat } from '../stores/contrats'
import { stockage } from '../test/setup'
import { EFFET, periode, listeEcrite, stocke, refuserEcrituresContrats, refuserLectures, laisserFinir, store, ajouterWs, wsAvecReference, preparerWorkspaces } from '../test/workspacesDeTest'

// The real contracts store over the test local storage, its two calls watched.
vi.mock('../stores/contrats', async (io) => (await import('../test/contratsSurveilles')).contratsSurveilles(await io()))
preparerWorkspaces()

describe('saving after a change', () => {
  it('saves a referenced workspace at once, with the date and moto mode first', async () => {
    const ws = await wsAvecReference('AB123')
    ws.dateEffet = EFFET
    ws.data.commentaire = 'Client fidèle'
    store.markDirty(ws)
    expect(ws.saveState).toBe('dirty')
    await laisserFinir()
    expect(ws.saveState).toBe('saved')
    const enregistre = (await stocke('AB123'))!
    expect(Object.keys(enregistre.data).slice(0, 2)).toEqual(['dateEffet', 'motoMode'])
    expect(enregistre.data).toMatchObject({ dateEffet: dayToIso(EFFET), motoMode: false, commentaire: 'Client fidèle' })
    expect(ws._version).toBe(enregistre.version)
  })

  it('writes that dossier and nothing else when a change is saved at once; a refused save writes the list', async () => {
    const ws = await wsAvecReference('AB123')
    const setItem = vi.spyOn(stockage, 'setItem')
    ws.data.commentaire = 'Client fidèle'
    store.markDirty(ws)
    await laisserFinir()
    expect(ws.saveState).toBe('saved')
    expect(setItem.mock.calls.map(([cle]) => cle)).toEqual(['talvera_portable_contrat_v2:AB123'])

    setItem.mockClear()
    refuserEcrituresContrats(true)
    ws.data.commentaire = 'refusé'
    store.markDirty(ws)
    await laisserFinir()
    expect(ws.saveState).toBe('error')
    expect(listeEcrite().workspaces[0].pendingData?.commentaire).toBe('refusé')
  })

  it('saves only the rows typed: untouched rows at the end stay out of the dossier and the workspace', async () => {
    const ws = await wsAvecReference('AB123')
    const vide = { type: 'auto', debut: '', fin: '', indicatif: '', echeance: '', immat: '' }
    ws.data.periodes = [periode('01/01/2020', '01/01/2021'), ...Array.from({ length: 19 }, () => ({ ...vide }))]
    store.markDirty(ws)
    await laisserFinir()
    expect((await stocke('AB123'))?.data.periodes).toEqual([periode('01/01/2020', '01/01/2021')])
    expect(ws.data.periodes).toHaveLength(20)
  })

  it('does not mark a workspace saved when its reference changed while the save ran', async () => {
    const ws = await wsAvecReference('AB123')
    let terminer: (version: number) => void = () => {}
    vi.mocked(saveContrat).mockImplementationOnce(() => new Promise<number>((done) => (terminer = done)))
    ws.data.commentaire = 'note'
    store.markDirty(ws)
    expect(ws.saveState).toBe('dirty')
    ws.ref = 'CD456' // the broker moved to another dossier meanwhile
    terminer(4)
    await laisserFinir()
    expect(ws.saveState).toBe('dirty')
  })

  it('keeps a change of a workspace without reference in the list only', async () => {
    const ws = await ajouterWs()
    ws.data.periodes = [periode('01/01/2020')]
    store.markDirty(ws)
    await laisserFinir()
    expect(ws.saveState).toBe('local')
    expect(vi.mocked(saveContrat)).not.toHaveBeenCalled()
    expect(listeEcrite().workspaces[0].localData?.periodes?.[0].debut).toBe('01/01/2020')
  })

  it('ignores changes while loading and on a referenced workspace whose load failed', async () => {
    const ws = await ajouterWs()
    refuserLectures(true)
    await store.loadByRef(ws, 'ab1')
    expect(ws.saveState).toBe('empty')
    expect(ws.ref).toBe('AB1')
    store.markDirty(ws)
    expect(ws.saveState).toBe('empty')
    ws.saveState = 'loading'
    store.markDirty(ws)
    expect(ws.saveState).toBe('loading')
    expect(vi.mocked(saveContrat)).not.toHaveBeenCalled()
  })

  it('retries a failed save every 5 seconds until it succeeds', async () => {
    const ws = await wsAvecReference('AB123')
    refuserEcrituresContrats(true)
    ws.data.commentaire = 'à garder'
    store.markDirty(ws)
    await laisserFinir()
    expect(ws.saveState).toBe('error')
    expect(ws._lastError).toMatchObject({ code: '22', message: 'The quota has been exceeded.' })
    expect(console.error).toHaveBeenCalledWith('[antecedents] save error — ref:', 'AB123', '| userId:', 'local',
      '| code:', '22', '| message:', 'The quota has been exceeded.', '| full:', expect.any(Error))
    expect(listeEcrite().workspaces[0].pendingData?.commentaire).toBe('à garder')

    await vi.advanceTimersByTimeAsync(4999)
    expect(vi.mocked(saveContrat)).toHaveBeenCalledTimes(1)
    await vi.advanceTimersByTimeAsync(1)
    expect(vi.mocked(saveContrat)).toHaveBeenCalledTimes(2)
    await vi.advanceTimersByTimeAsync(5000)
    expect(vi.mocked(saveContrat)).toHaveBeenCalledTimes(3)
    expect(ws.saveState).toBe('error')

    refuserEcrituresContrats(false)
    await vi.advanceTimersByTimeAsync(5000)
    expect(ws.saveState).toBe('saved')
    expect((await stocke('AB123'))?.data.commentaire).toBe('à garder')
    expect(listeEcrite().workspaces[0].pendingData).toBeUndefined()
    await vi.advanceTimersByTimeAsync(20000)
    expect(vi.mocked(saveContrat)).toHaveBeenCalledTimes(4)
  })

  it('saves the comment 800 ms after the last keystroke', async () => {
    const ws = await wsAvecReference('AB123')
    for (const texte of ['B', 'Bo', 'Bon']) {
      ws.data.commentaire = texte
      store.markDirtyDebounced(ws)
      await vi.advanceTimersByTimeAsync(500)
    }
    expect(vi.mocked(saveContrat)).not.toHaveBeenCalled()
    expect(ws.saveState).toBe('dirty')
    await vi.advanceTimersByTimeAsync(299)
    expect(vi.mocked(saveContrat)).not.toHaveBeenCalled()
    await vi.advanceTimersByTimeAsync(1)
    expect(vi.mocked(saveContrat)).toHaveBeenCalledTimes(1)
    expect((await stocke('AB123'))?.data.commentaire).toBe('Bon')
    expect(ws.saveState).toBe('saved')
  })

  it('saves at once when the comment is left before the delay ends', async () => {
    const ws = await wsAvecReference('AB123')
    ws.data.commentaire = 'Bon'
    store.markDirtyDebounced(ws)
    await store.saveNow(ws)
    expect(ws.saveState).toBe('saved')
    await vi.advanceTimersByTimeAsync(1000)
    expect(vi.mocked(saveContrat)).toHaveBeenCalledTimes(1)
  })

  it('drops a scheduled save when the workspace is closed meanwhile', async () => {
    const ws = await wsAvecReference('AB123')
    await ajouterWs()
    store.markDirtyDebounced(ws)
    store.doClose(ws.id)
    await vi.advanceTimersByTimeAsync(1000)
    expect(vi.mocked(saveContrat)).not.toHaveBeenCalled()
  })
})
