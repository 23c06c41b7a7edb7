import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import {
  confirmerSurDisque,
  DELAI_ECRITURE_DISQUE_MS,
  DELAI_VERIFICATION_MS,
  installerVerificationDisque,
  lireEtatDisque,
  verifierDisque,
  type EtatDisque,
} from './disque'

beforeEach(() => vi.useFakeTimers())
afterEach(() => {
  installerVerificationDisque(null)
  vi.useRealTimers()
})

describe("the host's answer, read at the door", () => {
  it.each([
    [{ atteint: true }, { atteint: true, cause: null }],
    [{ atteint: true, cause: 'plein' }, { atteint: true, cause: null }],
    [{ atteint: false, cause: 'plein' }, { atteint: false, cause: 'plein' }],
    [{ atteint: false, cause: 'lecture-seule' }, { atteint: false, cause: 'lecture-seule' }],
    // A cause the host does not give, or no answer worth the name: the disk is not known to be reached.
    [{ atteint: false, cause: 'relecture' }, { atteint: false, cause: 'inaccessible' }],
    [{ atteint: 'true' }, { atteint: false, cause: 'inaccessible' }],
    [null, { atteint: false, cause: 'inaccessible' }],
    ['ok', { atteint: false, cause: 'inaccessible' }],
  ])('%j reads as %j', (valeur, attendu) => {
    expect(lireEtatDisque(valeur)).toEqual(attendu)
  })
})

describe('confirming that writes reached the disk', () => {
  async function confirmer(relire: () => boolean | Promise<boolean>) {
    let etat: EtatDisque | null = null
    void confirmerSurDisque(relire).then((e) => (etat = e))
    await vi.advanceTimersByTimeAsync(DELAI_ECRITURE_DISQUE_MS - 1)
    const avant = etat
    await vi.advanceTimersByTimeAsync(1)
    return { avant, apres: etat as EtatDisque | null }
  }

  it('outside the host, counts them stored at once', async () => {
    await expect(confirmerSurDisque(() => false)).resolves.toEqual({ atteint: true, cause: null })
  })

  it("waits the engine's delay, then asks the host and reads back", async () => {
    const hote = vi.fn(async () => ({ atteint: true }))
    const relire = vi.fn(() => true)
    installerVerificationDisque(hote)
    const { avant, apres } = await confirmer(relire)
    expect(avant).toBeNull()
    expect(apres).toEqual({ atteint: true, cause: null })
    expect(hote).toHaveBeenCalledTimes(1)
    expect(relire).toHaveBeenCalledTimes(1)
  })

  it.each([
    ['the host finds the disk full', async () => ({ atteint: false, cause: 'plein' }), () => true, 'plein'],
    ['the host refuses the call', async () => Promise.reject(new Error('refused')), () => true, 'inaccessible'],
    ['the value reads back otherwise', async () => ({ atteint: true }), () => false, 'relecture'],
    ['reading back throws', async () => ({ atteint: true }), () => {
      throw new Error('x')
    }, 'relecture'],
  ])('is not reached when %s', async (_cas, hote, relire, cause) => {
    installerVerificationDisque(hote)
    const { apres } = await confirmer(relire)
    expect(apres).toEqual({ atteint: false, cause })
  })

  it('counts a host that does not answer as not reached', async () => {
    installerVerificationDisque(() => new Promise(() => {}))
    let etat: EtatDisque | null = null
    void verifierDisque().then((e) => (etat = e))
    await vi.advanceTimersByTimeAsync(DELAI_VERIFICATION_MS - 1)
    expect(etat).toBeNull()
    await vi.advanceTimersByTimeAsync(1)
    expect(etat).toEqual({ atteint: false, cause: 'inaccessible' })
  })
})
