import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { dayFromYMD, dayToIso } from '../domain/days'
import { getContrat, saveContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { entreeStockee, listeStockee } from '../test/listeStockee'
import { stockage } from '../test/setup'
import { useWorkspacesStore } from './workspaces'
import { WS_LIST_KEY, type StoredWorkspace, type StoredWorkspaceList, type Workspace } from './workspaceTypes'

// The real contracts store over the test local storage. Its two calls are watched, and made to
// fail or to wait where a test says so.
vi.mock('../stores/contrats', async (importOriginal) => {
  const reel = await importOriginal<typeof import('../stores/contrats')>()
  return { ...reel, getContrat: vi.fn(reel.getContrat), saveContrat: vi.fn(reel.saveContrat) }
})
const contratsReels = await vi.importActual<typeof import('../stores/contrats')>('../stores/contrats')
const MAINTENANT = new Date(2025, 2, 10, 9, 30).getTime()
const HEURE = 60 * 60 * 1000
const EFFET = dayFromYMD(2025, 4, 1)

function periode(debut: string, fin = '') {
  return { type: 'auto', debut, fin, indicatif: '', echeance: '', immat: '' }
}

// The workspace list the store last wrote.
function listeEcrite(): StoredWorkspaceList {
  return JSON.parse(localStorage.getItem(WS_LIST_KEY) ?? 'null')
}

function stockerListe(liste: unknown): void {
  localStorage.setItem(WS_LIST_KEY, JSON.stringify(liste))
}

// A stored dossier of that version, written through the store.
async function dossier(ref: string, data: Record<string, unknown>, version = 3): Promise<void> {
  await contratsReels.saveContrat(USER_ID, ref, data, version - 1)
}

// The stored dossier, read without counting as a read of the store under test.
function stocke(ref: string) {
  return contratsReels.getContrat(USER_ID, ref)
}

// The contracts store's writes are refused as a full storage refuses them; the list still writes.
function refuserEcrituresContrats(refuser: boolean): void {
  stockage.refuserCle = refuser ? (cle) => cle !== WS_LIST_KEY : null
}

function refuserLectures(refuser: boolean): void {
  if (refuser) vi.mocked(getContrat).mockRejectedValue(new Error('lecture impossible'))
  else vi.mocked(getContrat).mockImplementation(contratsReels.getContrat)
}

// Lets pending promise callbacks run without moving the fake clock.
async function laisserFinir(): Promise<void> {
  await vi.advanceTimersByTimeAsync(0)
}

let store: ReturnType<typeof useWorkspacesStore>

async function ajouterWs(): Promise<Workspace> {
  const ws = await store.wsAdd()
  if (!ws) throw new Error('aucun espace ouvert')
  return ws
}

async function wsAvecReference(ref: string): Promise<Workspace> {
  const ws = await ajouterWs()
  await store.loadByRef(ws, ref)
  return ws
}

beforeEach(() => {
  vi.useFakeTimers({ now: MAINTENANT })
  vi.mocked(getContrat).mockReset().mockImplementation(contratsReels.getContrat)
  vi.mocked(saveContrat).mockReset().mockImplementation(contratsReels.saveContrat)
  vi.spyOn(console, 'error').mockImplementation(() => {})
  vi.spyOn(console, 'warn').mockImplementation(() => {})
  store = useWorkspacesStore()
})

afterEach(() => {
  vi.useRealTimers()
  vi.restoreAllMocks()
  vi.unstubAllGlobals()
})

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

describe('workspace list', () => {
  it('writes every workspace with its content only where it is not filed', async () => {
    const local = await ajouterWs()
    local.data.commentaire = 'nouveau client'
    store.markDirty(local)
    const sauve = await wsAvecReference('SAVED1')
    const modifie = await wsAvecReference('DIRTY1')
    modifie.dateEffet = EFFET
    store.markDirtyDebounced(modifie)
    const liste = listeEcrite()
    expect(Object.keys(liste)).toEqual(['counter', 'activeId', 'workspaces'])
    expect(liste.counter).toBe(3)
    expect(liste.activeId).toBe(modifie.id)
    expect(Object.keys(liste.workspaces[0])).toEqual(
      ['id', 'label', 'ref', 'dateEffet', 'motoMode', 'modeAN', 'lastActivated', 'localData'])
    expect(liste.workspaces[0]).toMatchObject({ id: local.id, label: 'Nouveau', ref: '', dateEffet: null })
    expect(liste.workspaces[0].localData?.commentaire).toBe('nouveau client')
    expect(liste.workspaces[1]).toEqual({
      id: sauve.id, label: 'Nouveau', ref: 'SAVED1', dateEffet: null, motoMode: false, modeAN: false,
      lastActivated: MAINTENANT,
    })
    expect(liste.workspaces[2].dateEffet).toBe(dayToIso(EFFET))
    expect(liste.workspaces[2].pendingData).toEqual({ validationHidden: false })
  })

  it('logs a refused list write and keeps the workspaces in memory', async () => {
    const ws = await ajouterWs()
    const setItem = vi.spyOn(localStorage, 'setItem').mockImplementation(() => {
      throw new Error('QuotaExceededError')
    })
    ws.data.commentaire = 'x'
    store.markDirty(ws)
    expect(console.error).toHaveBeenCalledWith('[antecedents] persist failed:', expect.any(Error))
    // The content is not stored: the new case says so rather than "Sauvegardé localement".
    expect(ws.saveState).toBe('error')
    expect(ws.data.commentaire).toBe('x')
    setItem.mockRestore()
  })
})

describe('restoreFromLS', () => {
  const JOURS_4 = MAINTENANT - 96 * HEURE

  function entree(id: string, extra: Partial<StoredWorkspace> = {}): StoredWorkspace {
    return entreeStockee(id, { lastActivated: JOURS_4, ...extra })
  }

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

describe('a new case while the workspace list cannot be written', () => {
  // The list's writes fail the way the storage refuses them: full, or a value it cannot write.
  const REFUS = {
    'a full storage': () => new DOMException('plein', 'QuotaExceededError'),
    'a value the engine cannot write': () => new RangeError('Maximum call stack size exceeded'),
  }
  let refusDeListe: (() => Error) | null = null
  let ecrituresDeListe = 0

  beforeEach(() => {
    refusDeListe = null
    ecrituresDeListe = 0
    const ecrire = stockage.setItem
    vi.spyOn(stockage, 'setItem').mockImplementation((cle, valeur) => {
      if (cle === WS_LIST_KEY) {
        ecrituresDeListe += 1
        if (refusDeListe) throw refusDeListe()
      }
      ecrire(cle, valeur)
    })
  })

  it.each(Object.entries(REFUS))('shows the failure on the case and in the header with %s, and the retry stores it', async (cas, refus) => {
    const ws = await ajouterWs()
    refusDeListe = refus
    ws.data.commentaire = 'affaire nouvelle'
    store.markDirty(ws)
    expect(ws.saveState).toBe('error')
    expect(store.enregistrementEnEchec).toBe(true)
    expect(store.stockagePlein).toBe(cas === 'a full storage')
    expect(localStorage.getItem(WS_LIST_KEY)).not.toContain('affaire nouvelle')

    refusDeListe = null
    await vi.advanceTimersByTimeAsync(4999)
    expect(ws.saveState).toBe('error')
    await vi.advanceTimersByTimeAsync(1)
    expect(ws.saveState).toBe('local')
    expect(store.enregistrementEnEchec).toBe(false)
    expect(store.stockagePlein).toBe(false)
    expect(listeEcrite().workspaces[0].localData?.commentaire).toBe('affaire nouvelle')
  })

  it('tries the list again every 5 seconds while it is refused, and not once it is stored', async () => {
    const ws = await ajouterWs()
    refusDeListe = REFUS['a full storage']
    ws.data.commentaire = 'x'
    store.markDirty(ws)
    const apresLaSaisie = ecrituresDeListe
    await vi.advanceTimersByTimeAsync(15_000)
    expect(ecrituresDeListe - apresLaSaisie).toBe(3)
    expect(ws.saveState).toBe('error')
    refusDeListe = null
    await vi.advanceTimersByTimeAsync(5000)
    expect(ws.saveState).toBe('local')
    const stockee = ecrituresDeListe
    await vi.advanceTimersByTimeAsync(20_000)
    expect(ecrituresDeListe).toBe(stockee)
  })

  it('counts the case as stored once any later write of the list succeeds', async () => {
    const ws = await ajouterWs()
    refusDeListe = REFUS['a full storage']
    ws.data.commentaire = 'x'
    store.markDirty(ws)
    refusDeListe = null
    store.activate(ws.id)
    expect(ws.saveState).toBe('local')
    expect(listeEcrite().workspaces[0].localData?.commentaire).toBe('x')
  })

  it('keeps a new case whose write was refused when a reference is given to it', async () => {
    const ws = await ajouterWs()
    refusDeListe = REFUS['a full storage']
    ws.data.commentaire = 'à reporter'
    store.markDirty(ws)
    refusDeListe = null
    await store.loadByRef(ws, 'NEUF1')
    expect((await stocke('NEUF1'))?.data.commentaire).toBe('à reporter')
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
