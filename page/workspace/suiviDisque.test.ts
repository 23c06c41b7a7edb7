import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { dayFromYMD } from '../domain/days'
import { DELAI_ECRITURE_DISQUE_MS, installerVerificationDisque, type EtatDisque } from '../stores/disque'
import { stockage } from '../test/setup'
import { useWorkspacesStore } from './workspaces'
import { DELAI_REESSAI_MS, WS_LIST_KEY, type SaveState, type StoredWorkspaceList, type Workspace } from './workspaceTypes'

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

const CONTRAT_KEY_PREFIX = 'talvera_portable_contrat_v2:'

function commentaireStocke(ref: string): unknown {
  return JSON.parse(stockage.getItem(`${CONTRAT_KEY_PREFIX}${ref}`) ?? 'null')?.data?.commentaire
}

function commentaireDansLaListe(id: string): unknown {
  const liste: StoredWorkspaceList | null = JSON.parse(stockage.getItem(WS_LIST_KEY) ?? 'null')
  return liste?.workspaces.find((w) => w.id === id)?.localData?.commentaire
}

async function nouvelleAffaire(): Promise<Workspace> {
  const ws = (await store.wsAdd())!
  ws.dateEffet = dayFromYMD(2025, 4, 1)
  store.markDirty(ws)
  return ws
}

// The two kinds of case whose changes wait for the disk: a dossier is stored under its reference
// and shown "saved", a new case only in the workspace list and shown "local". `ouvrir` opens one
// with its first change, that comment, made and reported; `stocke` reads back the comment stored.
interface Genre {
  genre: string
  etat: SaveState
  ouvrir(commentaire: string): Promise<Workspace>
  stocke(ws: Workspace): unknown
}

function changerCommentaire(ws: Workspace, commentaire: string): void {
  ws.data.commentaire = commentaire
  store.markDirty(ws)
}

const GENRES: Genre[] = [
  {
    genre: 'a dossier',
    etat: 'saved',
    ouvrir: async (commentaire) => {
      const ws = await wsAvecReference('AB123')
      await avancer(DELAI_ECRITURE_DISQUE_MS)
      changerCommentaire(ws, commentaire)
      return ws
    },
    stocke: () => commentaireStocke('AB123'),
  },
  {
    genre: 'a new case',
    etat: 'local',
    ouvrir: async (commentaire) => {
      const ws = await nouvelleAffaire()
      changerCommentaire(ws, commentaire)
      return ws
    },
    stocke: (ws) => commentaireDansLaListe(ws.id),
  },
]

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
})

describe('a change is shown stored once it reached the disk', () => {
  it.each(GENRES)('$genre stays "dirty" for the engine\'s delay, then "$etat" once the host confirms', async (genre) => {
    const ws = await genre.ouvrir('Client fidèle')
    expect(ws.saveState).toBe('dirty')
    await avancer(DELAI_ECRITURE_DISQUE_MS - 1)
    expect(ws.saveState).toBe('dirty')
    expect(genre.stocke(ws)).toBe('Client fidèle')
    await avancer(1)
    expect(ws.saveState).toBe(genre.etat)
    expect(verification).toHaveBeenCalled()
    expect(store.disqueNonAtteint).toBeNull()
  })

  // A newer edit made during the wait is not marked stored by the older write.
  it.each(GENRES)('$genre changed during the wait keeps "dirty" for the next check', async (genre) => {
    const ws = await genre.ouvrir('un')
    await avancer(DELAI_ECRITURE_DISQUE_MS / 2)
    changerCommentaire(ws, 'deux')
    await avancer(DELAI_ECRITURE_DISQUE_MS / 2 + 1)
    expect(ws.saveState).toBe('dirty')
    await avancer(DELAI_ECRITURE_DISQUE_MS / 2)
    expect(ws.saveState).toBe(genre.etat)
    expect(genre.stocke(ws)).toBe('deux')
  })
})

describe('a dossier is shown saved once it reached the disk', () => {
  it.each<[string, string, () => void]>([
    ['the host finds the disk full', 'plein', () => verification.mockResolvedValue({ atteint: false, cause: 'plein' })],
    ['the host finds the disk read-only', 'lecture-seule', () => verification.mockResolvedValue({ atteint: false, cause: 'lecture-seule' })],
    ['the host cannot reach the disk', 'inaccessible', () => verification.mockResolvedValue({ atteint: false, cause: 'inaccessible' })],
    ['the host answers nonsense', 'inaccessible', () => verification.mockResolvedValue({ nonsense: 1 } as unknown as EtatDisque)],
    // The engine dropped the write and reads the old value back.
    ['the value does not read back as written', 'relecture', () => (stockage.perdreCle = (cle) => cle.startsWith(CONTRAT_KEY_PREFIX))],
  ])('says "error" when %s, with the cause %s', async (_cas, cause, panne) => {
    const ws = await wsAvecReference('AB123')
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    panne()
    ws.data.commentaire = 'perdu ?'
    store.markDirty(ws)
    await avancer(DELAI_ECRITURE_DISQUE_MS)
    expect(ws.saveState).toBe('error')
    expect(store.disqueNonAtteint).toBe(cause)
    expect(store.enregistrementEnEchec).toBe(true)
  })

  it('takes a newer save read back in place of an older one for no fault of the disk, and logs no error', async () => {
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
    expect(console.error).not.toHaveBeenCalled()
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
})

describe('a new case is shown "local" once the list reached the disk', () => {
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
