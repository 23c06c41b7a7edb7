import { describe, expect, it, vi } from 'vitest'
import { dayToIso } from '../domain/days'
import { getContrat } from '../stores/contrats'
import { entreeStockee, listeStockee } from '../test/listeStockee'
import { EFFET, periode, entree, listeEcrite, stockerListe, dossier, stocke, refuserEcrituresContrats, refuserLectures, laisserFinir, store, ajouterWs, wsAvecReference, preparerWorkspaces } from '../test/workspacesDeTest'

// The real contracts store over the test local storage, its two calls watched.
vi.mock('../stores/contrats', async (io) => (await import('../test/contratsSurveilles')).contratsSurveilles(await io()))
preparerWorkspaces()

describe('loadByRef', () => {
  it('upper-cases the typed reference and switches moto mode by the "MOT" rule', async () => {
    const auto = await wsAvecReference('  ab123 ')
    expect(auto).toMatchObject({ ref: 'AB123', motoMode: false, saveState: 'saved' })
    const moto = await wsAvecReference('mot456')
    expect(moto).toMatchObject({ ref: 'MOT456', motoMode: true })
  })

  it.each([
    { cas: 'a stored "MOT" dossier saved in car mode', stocke: false, attendu: false },
    { cas: 'a stored "MOT" dossier saved in moto mode', stocke: true, attendu: true },
    { cas: 'a stored "MOT" dossier that holds no mode', stocke: undefined, attendu: false },
  ])('keeps the moto mode of $cas', async ({ stocke, attendu }) => {
    await dossier('MOT777', { commentaire: 'stocké', ...(stocke === undefined ? {} : { motoMode: stocke }) })
    const ws = await wsAvecReference('mot777')
    expect(ws.motoMode).toBe(attendu)
  })

  it('keeps the moto mode of content restored unsaved under a "MOT" reference', async () => {
    stockerListe(listeStockee([entreeStockee('ws_1', { ref: 'MOT777', motoMode: false, lastActivated: Date.now(), pendingData: { commentaire: 'en cours' } })], { counter: 1, activeId: 'ws_1' }))
    await store.restoreFromLS()
    await laisserFinir()
    expect(store.getWs('ws_1')).toMatchObject({ motoMode: false, data: { commentaire: 'en cours' } })
  })

  it('turns moto mode off for a new reference without dossier', async () => {
    const ws = await ajouterWs()
    ws.motoMode = true
    await store.loadByRef(ws, 'AB123')
    expect(ws.motoMode).toBe(false)
  })

  it('shows a stored dossier with its date, moto mode and version', async () => {
    await dossier('AB123', { dateEffet: dayToIso(EFFET), motoMode: true, commentaire: 'stocké', validationHidden: true }, 7)
    const ws = await wsAvecReference('ab123')
    expect(ws.dateEffet).toBe(EFFET)
    expect(ws.motoMode).toBe(true)
    expect(ws._version).toBe(7)
    expect(ws.data).toEqual({ commentaire: 'stocké', validationHidden: false })
  })

  it('does not reload the reference the workspace already holds', async () => {
    const ws = await wsAvecReference('AB123')
    ws.data.commentaire = 'en cours'
    await store.loadByRef(ws, 'ab123')
    expect(vi.mocked(getContrat)).toHaveBeenCalledTimes(1)
    expect(ws.data.commentaire).toBe('en cours')
  })

  it('saves unsaved edits of the same reference typed again', async () => {
    const ws = await wsAvecReference('AB123')
    ws.data.commentaire = 'en cours'
    store.markDirtyDebounced(ws)
    await store.loadByRef(ws, 'AB123')
    expect(ws.saveState).toBe('saved')
    expect((await stocke('AB123'))?.data.commentaire).toBe('en cours')
  })

  it('saves unsaved edits before switching to another reference', async () => {
    await dossier('CD456', { commentaire: 'autre dossier' })
    const ws = await wsAvecReference('AB123')
    ws.data.commentaire = 'modifié'
    store.markDirtyDebounced(ws)
    await store.loadByRef(ws, 'CD456')
    expect((await stocke('AB123'))?.data.commentaire).toBe('modifié')
    expect(ws).toMatchObject({ ref: 'CD456', saveState: 'saved', data: { commentaire: 'autre dossier' } })
  })

  it('stays on the current reference with its edits when their save fails', async () => {
    await dossier('CD456', { commentaire: 'autre dossier' })
    const ws = await wsAvecReference('AB123')
    ws.data.commentaire = 'modifié'
    store.markDirtyDebounced(ws)
    refuserEcrituresContrats(true)
    await store.loadByRef(ws, 'CD456')
    expect(ws).toMatchObject({ ref: 'AB123', saveState: 'error', data: { commentaire: 'modifié' } })
    expect(listeEcrite().workspaces[0].pendingData?.commentaire).toBe('modifié')
  })

  it('files a new case under a new reference with its periods and date', async () => {
    const ws = await ajouterWs()
    ws.dateEffet = EFFET
    ws.data.periodes = [periode('01/01/2020', '31/12/2022')]
    store.markDirty(ws)
    await store.loadByRef(ws, 'ab123')
    await laisserFinir()
    expect(ws).toMatchObject({ ref: 'AB123', dateEffet: EFFET, saveState: 'saved' })
    expect(ws.data.periodes?.[0].debut).toBe('01/01/2020')
    expect((await stocke('AB123'))).toMatchObject({
      version: 0,
      data: { dateEffet: dayToIso(EFFET), periodes: [expect.objectContaining({ fin: '31/12/2022' })] },
    })
  })

  it('replaces a new case with the stored dossier of the reference given to it', async () => {
    await dossier('AB123', { dateEffet: null, motoMode: false, commentaire: 'stocké' })
    const ws = await ajouterWs()
    ws.data.periodes = [periode('01/01/2020')]
    store.markDirty(ws)
    await store.loadByRef(ws, 'AB123')
    expect(ws.data).toEqual({ commentaire: 'stocké', validationHidden: false })
  })

  it('changes nothing when an empty reference is typed on a new case', async () => {
    const ws = await ajouterWs()
    ws.data.commentaire = 'x'
    store.markDirty(ws)
    await store.loadByRef(ws, '   ')
    expect(ws).toMatchObject({ ref: '', saveState: 'local', data: { commentaire: 'x' } })
  })

  it('saves unsaved edits, then empties the workspace when its reference is cleared', async () => {
    const ws = await wsAvecReference('MOT123')
    ws.data.commentaire = 'modifié'
    ws.dateEffet = EFFET
    store.markDirtyDebounced(ws)
    await store.loadByRef(ws, '')
    expect((await stocke('MOT123'))?.data.commentaire).toBe('modifié')
    expect(ws).toMatchObject({ ref: '', dateEffet: null, data: {}, saveState: 'empty', motoMode: true })
  })

  it('logs a failed read and leaves the workspace empty with its reference', async () => {
    refuserLectures(true)
    const ws = await wsAvecReference('AB123')
    expect(ws).toMatchObject({ ref: 'AB123', saveState: 'empty' })
    expect(console.error).toHaveBeenCalledWith('[antecedents] load error:', expect.any(Error))
    refuserLectures(false)
    await store.loadByRef(ws, 'AB123')
    expect(ws.saveState).toBe('saved')
  })
})

describe('content restored unsaved under its reference', () => {
  it('shows pending content instead of the stored dossier and saves it at once', async () => {
    await dossier('AB123', { dateEffet: null, motoMode: false, commentaire: 'version enregistrée' }, 4)
    stockerListe(listeStockee([entree('ws_1', { ref: 'AB123', pendingData: { commentaire: 'version en cours' } })], { counter: 1, activeId: 'ws_1' }))
    await store.restoreFromLS()
    const ws = store.getWs('ws_1')!
    expect(ws.data.commentaire).toBe('version en cours')
    expect(ws.saveState).toBe('saved')
    expect((await stocke('AB123'))?.data.commentaire).toBe('version en cours')
  })

  it('keeps pending content in the list when the dossier cannot be read', async () => {
    refuserLectures(true)
    stockerListe(listeStockee([entree('ws_1', { ref: 'AB123', pendingData: { commentaire: 'à garder' } })], { counter: 1, activeId: 'ws_1' }))
    await store.restoreFromLS()
    expect(console.error).toHaveBeenCalledWith('[antecedents] load error:', expect.any(Error))
    store.persist()
    expect(listeEcrite().workspaces[0].pendingData?.commentaire).toBe('à garder')
    expect(store.isSafeToClose(store.getWs('ws_1'))).toBe(false)
  })

  it('keeps pending content in the list while the dossier is being read', async () => {
    let lire!: () => void
    vi.mocked(getContrat).mockImplementationOnce(() => new Promise((r) => { lire = () => r(null) }))
    stockerListe(
      listeStockee(
        [
          entree('ws_1', { ref: 'LENT', pendingData: { commentaire: 'lent' } }),
          entree('ws_2', { ref: 'VITE', pendingData: { commentaire: 'vite' } }),
        ],
        { counter: 2, activeId: 'ws_2' },
      ),
    )
    const restauration = store.restoreFromLS()
    await laisserFinir()
    expect(store.getWs('ws_1')?.saveState).toBe('loading')
    expect((await stocke('VITE'))?.data.commentaire).toBe('vite')
    expect(listeEcrite().workspaces[0].pendingData?.commentaire).toBe('lent')
    await store.loadByRef(store.getWs('ws_1')!, '')
    expect(store.getWs('ws_1')?.ref).toBe('LENT')
    lire()
    await restauration
    expect((await stocke('LENT'))?.data.commentaire).toBe('lent')
    expect(listeEcrite().workspaces[0].pendingData).toBeUndefined()
  })

  it.each([
    ['another reference is typed', 'CD456', 'CD456'],
    ['the reference is cleared', '', ''],
  ])('files pending content under its own reference when %s after a failed load', async (_cas, saisie, refFinale) => {
    await dossier('CD456', { commentaire: 'autre dossier' })
    refuserLectures(true)
    stockerListe(listeStockee([entree('ws_1', { ref: 'AB123', pendingData: { commentaire: 'à garder' } })], { counter: 1, activeId: 'ws_1' }))
    await store.restoreFromLS()
    refuserLectures(false)
    const ws = store.getWs('ws_1')!
    await store.loadByRef(ws, saisie)
    expect((await stocke('AB123'))?.data.commentaire).toBe('à garder')
    expect(ws.ref).toBe(refFinale)
    expect(ws.data.commentaire).toBe(refFinale ? 'autre dossier' : undefined)
    expect((await stocke('CD456'))?.data.commentaire).toBe('autre dossier')
  })

  it('keeps pending content on its reference when filing it fails before a switch', async () => {
    refuserLectures(true)
    stockerListe(listeStockee([entree('ws_1', { ref: 'AB123', pendingData: { commentaire: 'à garder' } })], { counter: 1, activeId: 'ws_1' }))
    await store.restoreFromLS()
    refuserLectures(false)
    refuserEcrituresContrats(true)
    const ws = store.getWs('ws_1')!
    await store.loadByRef(ws, 'CD456')
    expect(ws).toMatchObject({ ref: 'AB123', saveState: 'error', data: { commentaire: 'à garder' } })
    expect(listeEcrite().workspaces[0].pendingData?.commentaire).toBe('à garder')
    expect(((await stocke('CD456')) !== null)).toBe(false)
  })

  it('files a date held before the load into a dossier that has none', async () => {
    await dossier('AB123', { dateEffet: null, motoMode: false })
    stockerListe(listeStockee([entree('ws_1', { ref: 'AB123', dateEffet: dayToIso(EFFET), lastActivated: 0 })], { counter: 1, activeId: 'ws_1' }))
    await store.restoreFromLS()
    await laisserFinir()
    expect(store.getWs('ws_1')?.dateEffet).toBe(EFFET)
    expect((await stocke('AB123'))?.data.dateEffet).toBe(dayToIso(EFFET))
  })
})
