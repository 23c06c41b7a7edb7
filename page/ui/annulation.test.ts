import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { DELAI_ANNULATION_MS, DELAI_REPRISE_MS, useAnnulationStore } from './annulation'

beforeEach(() => {
  vi.useFakeTimers()
})
afterEach(() => vi.useRealTimers())

describe('undo offer', () => {
  it('runs the action once when taken, and hides', () => {
    const store = useAnnulationStore()
    const remettre = vi.fn()
    store.proposer('Ligne effacée', remettre)
    expect(store.offre?.texte).toBe('Ligne effacée')
    expect(store.annuler()).toBe(true)
    expect(store.annuler()).toBe(false)
    expect(remettre).toHaveBeenCalledTimes(1)
    expect(store.offre).toBeNull()
  })

  it('keeps an offer for the delay it is given', () => {
    const store = useAnnulationStore()
    store.proposer('2 dossiers supprimés', vi.fn(), 8000)
    vi.advanceTimersByTime(7999)
    expect(store.offre?.annulable).toBe(true)
    vi.advanceTimersByTime(1)
    expect(store.offre).toBeNull()
  })

  it('shows a note that replaces the offer and has nothing to undo', () => {
    const store = useAnnulationStore()
    const remettre = vi.fn()
    store.proposer('1 dossier supprimé', remettre)
    store.informer('1 dossier rétabli.')
    expect(store.offre).toMatchObject({ texte: '1 dossier rétabli.', annulable: false })
    expect(store.annuler()).toBe(false)
    expect(remettre).not.toHaveBeenCalled()
    vi.advanceTimersByTime(DELAI_ANNULATION_MS)
    expect(store.offre).toBeNull()
  })

  it('goes away after its delay, and can no longer be taken', () => {
    const store = useAnnulationStore()
    const remettre = vi.fn()
    store.proposer('Sinistre supprimé', remettre)
    vi.advanceTimersByTime(DELAI_ANNULATION_MS - 1)
    expect(store.offre).not.toBeNull()
    vi.advanceTimersByTime(1)
    expect(store.offre).toBeNull()
    expect(store.annuler()).toBe(false)
    expect(remettre).not.toHaveBeenCalled()
  })

  it('is replaced by a newer offer, which gets the whole delay', () => {
    const store = useAnnulationStore()
    const premiere = vi.fn()
    const seconde = vi.fn()
    store.proposer('Ligne effacée', premiere)
    vi.advanceTimersByTime(DELAI_ANNULATION_MS - 100)
    store.proposer('Sinistre supprimé', seconde)
    vi.advanceTimersByTime(200)
    expect(store.offre?.texte).toBe('Sinistre supprimé')
    store.annuler()
    expect([premiere.mock.calls.length, seconde.mock.calls.length]).toEqual([0, 1])
  })

  it('is not taken once withdrawn', () => {
    const store = useAnnulationStore()
    const remettre = vi.fn()
    store.proposer('Ligne effacée', remettre)
    store.retirer()
    expect(store.annuler()).toBe(false)
    expect(remettre).not.toHaveBeenCalled()
  })

  it('stops its time while suspended, and runs again with what was left, at least a few seconds', () => {
    const store = useAnnulationStore()
    store.proposer('1 dossier supprimé', vi.fn(), 12000)
    vi.advanceTimersByTime(5000)
    store.suspendre()
    vi.advanceTimersByTime(60_000)
    expect(store.offre?.annulable).toBe(true)
    store.reprendre()
    vi.advanceTimersByTime(6999)
    expect(store.offre).not.toBeNull()
    vi.advanceTimersByTime(1)
    expect(store.offre).toBeNull()

    store.proposer('1 dossier supprimé', vi.fn(), 12000)
    vi.advanceTimersByTime(11_500)
    store.suspendre()
    store.reprendre()
    vi.advanceTimersByTime(DELAI_REPRISE_MS - 1)
    expect(store.offre).not.toBeNull()
    vi.advanceTimersByTime(1)
    expect(store.offre).toBeNull()
  })

  it.each<[string, (store: ReturnType<typeof useAnnulationStore>) => void, number]>([
    ['its time runs out', () => vi.advanceTimersByTime(DELAI_ANNULATION_MS), 1],
    ['a newer offer replaces it', (store) => store.proposer('Ligne effacée', vi.fn()), 1],
    ['it is withdrawn', (store) => store.retirer(), 1],
    ['it is taken', (store) => store.annuler(), 0],
    ['it is taken and its action shows a note', (store) => store.annuler(), 0],
  ])('gives up what it offered back once when %s, never when taken', (_cas, agir, fois) => {
    const store = useAnnulationStore()
    const abandonner = vi.fn()
    store.proposer('1 dossier supprimé', () => store.informer('1 dossier rétabli.'), DELAI_ANNULATION_MS, { abandonner })
    agir(store)
    vi.advanceTimersByTime(2 * DELAI_ANNULATION_MS)
    expect(abandonner).toHaveBeenCalledTimes(fois)
  })
})
