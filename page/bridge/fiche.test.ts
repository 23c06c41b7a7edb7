import { afterEach, describe, expect, it, vi } from 'vitest'
import { nommerFiche } from './fiche'

afterEach(() => {
  delete window.__TALVERA__
})

describe('naming the printed sheet', () => {
  it('gives the name to the host and waits for its answer, a refusal too', async () => {
    let refuser: (e: Error) => void = () => {}
    const invoke = vi.fn(() => new Promise<unknown>((_, reject) => (refuser = reject)))
    window.__TALVERA__ = { invoke, channel: vi.fn() } as never
    let fini = false
    const attente = nommerFiche('fiche-810MIA777-2026-12-15').then(() => (fini = true))
    await Promise.resolve()
    expect(invoke).toHaveBeenCalledWith('plugin:fiche|nommer', { nom: 'fiche-810MIA777-2026-12-15' })
    expect(fini).toBe(false)
    refuser(new Error('refusé'))
    await attente
    expect(fini).toBe(true)
  })

  it('does nothing outside the host', async () => {
    await expect(nommerFiche('fiche-2026-12-15')).resolves.toBeUndefined()
  })
})
