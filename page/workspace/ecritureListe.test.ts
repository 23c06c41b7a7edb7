import { beforeEach, describe, expect, it, vi } from 'vitest'
import { dayToIso } from '../domain/days'
import { stockage } from '../test/setup'
import { MAINTENANT, EFFET, listeEcrite, stocke, store, ajouterWs, wsAvecReference, preparerWorkspaces } from '../test/workspacesDeTest'
import { WS_LIST_KEY } from './workspaceTypes'

// The real contracts store over the test local storage, its two calls watched.
vi.mock('../stores/contrats', async (io) => (await import('../test/contratsSurveilles')).contratsSurveilles(await io()))
preparerWorkspaces()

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

  // A new case typed in while the storage refuses the list the given way.
  async function casSaisiSousRefus(commentaire: string, refus: () => Error = REFUS['a full storage']) {
    const ws = await ajouterWs()
    refusDeListe = refus
    ws.data.commentaire = commentaire
    store.markDirty(ws)
    return ws
  }

  it.each(Object.entries(REFUS))('shows the failure on the case and in the header with %s, and the retry stores it', async (cas, refus) => {
    const ws = await casSaisiSousRefus('affaire nouvelle', refus)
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
    const ws = await casSaisiSousRefus('x')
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
    const ws = await casSaisiSousRefus('x')
    refusDeListe = null
    store.activate(ws.id)
    expect(ws.saveState).toBe('local')
    expect(listeEcrite().workspaces[0].localData?.commentaire).toBe('x')
  })

  it('keeps a new case whose write was refused when a reference is given to it', async () => {
    const ws = await casSaisiSousRefus('à reporter')
    refusDeListe = null
    await store.loadByRef(ws, 'NEUF1')
    expect((await stocke('NEUF1'))?.data.commentaire).toBe('à reporter')
  })
})
