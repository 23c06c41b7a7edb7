import { vi } from 'vitest'

// For tests: the real contracts store with its two calls watched, so that a test can make them
// fail or wait. It imports nothing of the store, so that a mock of the store can load it:
//   vi.mock('../stores/contrats', async (io) => (await import('../test/contratsSurveilles')).contratsSurveilles(await io()))
interface Contrats {
  getContrat: (...args: never[]) => unknown
  saveContrat: (...args: never[]) => unknown
}

export function contratsSurveilles<T extends Contrats>(reel: T): T {
  return { ...reel, getContrat: vi.fn(reel.getContrat), saveContrat: vi.fn(reel.saveContrat) }
}
