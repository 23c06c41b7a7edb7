import { afterEach, describe, expect, it, vi } from 'vitest'
import { verifierStockageHote } from './stockage'

afterEach(() => {
  delete window.__TALVERA__
})

describe("asking the host whether the storage reaches the disk", () => {
  it('hands on its answer, and its refusal', async () => {
    const invoke = vi.fn(async () => ({ atteint: false, cause: 'plein' }))
    window.__TALVERA__ = { invoke, channel: vi.fn() } as never
    await expect(verifierStockageHote()).resolves.toEqual({ atteint: false, cause: 'plein' })
    expect(invoke).toHaveBeenCalledWith('plugin:stockage|verifier', {})
    invoke.mockRejectedValueOnce(new Error('refusé'))
    await expect(verifierStockageHote()).rejects.toThrow('refusé')
  })

  it('says reached outside the host, where nothing else can be known', async () => {
    await expect(verifierStockageHote()).resolves.toEqual({ atteint: true })
  })
})
