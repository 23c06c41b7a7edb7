import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { dayFromYMD } from '../domain/days'
import { DELAI_ECRITURE_DISQUE_MS, installerVerificationDisque, type EtatDisque } from '../stores/disque'
import { stockage } from '../test/setup'
import { useWorkspacesStore } from './workspaces'
import { DELAI_REESSAI_MS, WS_LIST_KEY, type Workspace } from './workspaceTypes'

// Inside the host: a write counts as stored only once the engine's delay is over, the value
// reads back and the host finds the disk writable with room. The host is a function of the test.
let disque: EtatDisque = { atteint: true, cause: null }
const verification = vi.fn(async () => disque)

let store: ReturnType<typeof useWorkspacesStore>

async function avancer(ms: number): Promise<void> {
  await vi.advanceTimersByTimeAsync(ms)
}

async function wsAvecReference(ref: string): Promise<Workspace> {
  const ws = (await store.wsAdd())!
  await store.loadByRef(ws, ref)
  return ws
}

function commentaireStocke(ref: string): unknown {
  return JSON.parse(stockage.getItem(`talvera_portable_contrat_v2:${ref}`) ?? 'null')?.data?.commentaire
}

beforeEach(() => {
  vi.useFakeTimers({ now: new Date(2025, 2, 10, 9, 30) })
  vi.spyOn(console, 'error').mockImplementation(() => {})
  disque = { atteint: true, cause: null }
  verification.mockReset().mockImplementation(async () => disque)
  installerVerificationDisque(verification)
  store = useWorkspacesStore()
})

afterEach(() => {
  installerVerificationDisque(null)
  vi.useRealTimers()
  vi.restoreAllMocks()
  vi.unstubAllGlobals()
})

describe('a dossier is shown saved once it reached the disk', () => {
  it('stays "dirty" for the engine\'s delay, then "saved" once the host confirms', async () => {
    const ws = await wsAvecReference('AB123')
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    ws.data.commentaire = 'Client fidèle'
    store.markDirty(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS - 1)
    expect(ws.saveState).toBe('dirty')
    expect(commentaireStocke('AB123')).toBe('Client fidèle')
    await avancer(1)
    expect(ws.saveState).toBe('saved')
    expect(verification).toHaveBeenCalled()
    expect(store.disqueNonAtteint).toBeNull()
  })

  it.each([
    ['plein', { atteint: false, cause: 'plein' }],
    ['lecture-seule', { atteint: false, cause: 'lecture-seule' }],
    ['inaccessible', { atteint: false, cause: 'inaccessible' }],
    ['inaccessible', { nonsense: 1 }],
  ] as const)('says "error" with the cause %s when the host finds the disk does not take it', async (cause, reponse) => {
    const ws = await wsAvecReference('AB123')
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    verification.mockResolvedValue(reponse as unknown as EtatDisque)
    ws.data.commentaire = 'perdu ?'
    store.markDirty(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    expect(ws.saveState).toBe('error')
    expect(store.disqueNonAtteint).toBe(cause)
    expect(store.enregistrementEnEchec).toBe(true)
  })

  it('takes a newer save read back in place of an older one for no fault of the disk', async () => {
    const ws = await wsAvecReference('AB123')
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    ws.data.commentaire = 'premier'
    store.markDirty(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS / 2)
    ws.data.commentaire = 'second'
    store.markDirty(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS / 2)
    expect(store.disqueNonAtteint).toBeNull()
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    expect(ws.saveState).toBe('saved')
    expect(store.disqueNonAtteint).toBeNull()
    expect(commentaireStocke('AB123')).toBe('second')
  })

  it('says "error" when the value does not read back as written', async () => {
    const ws = await wsAvecReference('AB123')
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    const ecrire = stockage.setItem
    // The engine dropped the write and reads the old value back.
    stockage.setItem = (cle, valeur) => (cle.startsWith('talvera_portable_contrat_v2:') ? undefined : ecrire(cle, valeur))
    ws.data.commentaire = 'perdu ?'
    store.markDirty(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    expect(ws.saveState).toBe('error')
    expect(store.disqueNonAtteint).toBe('relecture')
    stockage.setItem = ecrire
  })

  it('is saved by the retry once room is made, and the header clears', async () => {
    const ws = await wsAvecReference('AB123')
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    disque = { atteint: false, cause: 'plein' }
    ws.data.commentaire = 'tapé sur un disque plein'
    store.markDirty(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    expect(ws.saveState).toBe('error')
    await avancer(DELAI_REESSAI_MS + DELAI_ECRITURE_DISQUE_MS)
    expect(ws.saveState).toBe('error')
    disque = { atteint: true, cause: null }
    await avancer(DELAI_REESSAI_MS + DELAI_ECRITURE_DISQUE_MS)
    expect(ws.saveState).toBe('saved')
    expect(store.disqueNonAtteint).toBeNull()
    expect(commentaireStocke('AB123')).toBe('tapé sur un disque plein')
  })

  it('a newer edit made during the wait is not marked saved by the older write', async () => {
    const ws = await wsAvecReference('AB123')
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    ws.data.commentaire = 'un'
    store.markDirty(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS / 2)
    ws.data.commentaire = 'deux'
    store.markDirty(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS / 2 + 1)
    expect(ws.saveState).toBe('dirty')
    await avancer(DELAI_ECRITURE_DISQUE_MS / 2)
    expect(ws.saveState).toBe('saved')
  })
})

describe('a new case is shown "local" once the list reached the disk', () => {
  async function nouvelleAffaire(): Promise<Workspace> {
    const ws = (await store.wsAdd())!
    ws.dateEffet = dayFromYMD(2025, 4, 1)
    store.markDirty(ws)
    return ws
  }

  it('stays "dirty" for the engine\'s delay, then "local"', async () => {
    const ws = await nouvelleAffaire()
    expect(ws.saveState).toBe('dirty')
    await avancer(DELAI_ECRITURE_DISQUE_MS - 1)
    expect(ws.saveState).toBe('dirty')
    await avancer(1)
    expect(ws.saveState).toBe('local')
  })

  it('says "error" on a full disk; the retry writes the list again, though its text is unchanged', async () => {
    disque = { atteint: false, cause: 'plein' }
    const ws = await nouvelleAffaire()
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    expect(ws.saveState).toBe('error')
    expect(store.disqueNonAtteint).toBe('plein')
    const ecrit = stockage.getItem(WS_LIST_KEY)
    const ecritures = vi.spyOn(stockage, 'setItem')
    disque = { atteint: true, cause: null }
    await avancer(DELAI_REESSAI_MS)
    // The engine skips a value equal to the one it holds, which the disk refused: the text differs.
    expect(ecritures).toHaveBeenCalledWith(WS_LIST_KEY, `${ecrit} `)
    expect(JSON.parse(stockage.getItem(WS_LIST_KEY)!)).toEqual(JSON.parse(ecrit!))
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    expect(ws.saveState).toBe('local')
    expect(store.disqueNonAtteint).toBeNull()
  })

  it('keeps the header while only the list waits to reach the disk, until its own write is confirmed', async () => {
    disque = { atteint: false, cause: 'plein' }
    // Closed before its write is checked: no case waits, but the list does not reach the disk.
    store.doClose((await nouvelleAffaire()).id)
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    expect(store.disqueNonAtteint).toBe('plein')
    disque = { atteint: true, cause: null }
    await avancer(DELAI_REESSAI_MS)
    expect(store.disqueNonAtteint).toBe('plein')
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    expect(store.disqueNonAtteint).toBeNull()
  })

  it.each([
    ['cleared', (ws: Workspace) => store.doClear(ws)],
    ['closed', (ws: Workspace) => store.doClose(ws.id)],
  ])('a new case %s during the wait leaves no failure behind: the later list is checked instead', async (_cas, quitter) => {
    const ws = await nouvelleAffaire()
    quitter(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    expect(store.workspaces.map((w) => w.saveState)).toEqual(['empty'])
    expect(store.disqueNonAtteint).toBeNull()
    expect(store.enregistrementEnEchec).toBe(false)
  })

  it('a case changed during the wait keeps "dirty" for the next check', async () => {
    const ws = await nouvelleAffaire()
    await avancer(DELAI_ECRITURE_DISQUE_MS / 2)
    ws.data.commentaire = 'encore'
    store.markDirty(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS / 2 + 1)
    expect(ws.saveState).toBe('dirty')
    await avancer(DELAI_ECRITURE_DISQUE_MS / 2)
    expect(ws.saveState).toBe('local')
  })
})

describe('outside the host', () => {
  it('counts a write as stored at once, as before', async () => {
    installerVerificationDisque(null)
    const ws = await wsAvecReference('AB123')
    ws.data.commentaire = 'x'
    store.markDirty(ws)
    await avancer(0)
    expect(ws.saveState).toBe('saved')
    const nouveau = (await store.wsAdd())!
    store.markDirty(nouveau)
    expect(nouveau.saveState).toBe('local')
  })
})

describe('the check at start', () => {
  it('tells the header, and is asked again every 5 s until the disk has room', async () => {
    disque = { atteint: false, cause: 'plein' }
    await store.verifierDisque()
    expect(store.disqueNonAtteint).toBe('plein')
    await avancer(DELAI_REESSAI_MS)
    expect(store.disqueNonAtteint).toBe('plein')
    disque = { atteint: true, cause: null }
    await avancer(DELAI_REESSAI_MS)
    expect(store.disqueNonAtteint).toBeNull()
  })
})

describe('a storage folder that cannot be written at start', () => {
  it('is not written for the rest of the page, even once writable: the engine may not have read it', async () => {
    stockage.setItem(WS_LIST_KEY, 'liste du disque')
    disque = { atteint: false, cause: 'lecture-seule' }
    await store.verifierDisque()
    disque = { atteint: true, cause: null }
    const ws = (await store.wsAdd())!
    await store.loadByRef(ws, 'AB123')
    ws.data.commentaire = 'tapé dans un dossier en lecture seule'
    store.markDirty(ws)
    const nouveau = (await store.wsAdd())!
    nouveau.dateEffet = dayFromYMD(2025, 4, 1)
    store.markDirty(nouveau)
    await avancer(3 * (DELAI_REESSAI_MS + DELAI_ECRITURE_DISQUE_MS))
    expect([ws.saveState, nouveau.saveState]).toEqual(['error', 'error'])
    expect(store.disqueNonAtteint).toBe('lecture-seule')
    expect(stockage.getItem(WS_LIST_KEY)).toBe('liste du disque')
    expect(commentaireStocke('AB123')).toBeUndefined()
  })

  it('a full disk at start is written again once room is made', async () => {
    disque = { atteint: false, cause: 'plein' }
    await store.verifierDisque()
    disque = { atteint: true, cause: null }
    const ws = await wsAvecReference('AB123')
    ws.data.commentaire = 'x'
    store.markDirty(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    expect(ws.saveState).toBe('saved')
  })
})
