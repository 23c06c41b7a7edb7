import { createPinia, setActivePinia } from 'pinia'
import { afterEach, beforeEach, vi } from 'vitest'
import { creerStockageDeTest, viderStockage } from './stockageDeTest'

// Every unit test starts with a fresh Pinia and an empty local storage that takes every write;
// a test reaches that storage as `stockage` to plant data or make it refuse writes.
export const stockage = creerStockageDeTest()

beforeEach(() => {
  viderStockage(stockage)
  vi.stubGlobal('localStorage', stockage)
  setActivePinia(createPinia())
})

afterEach(() => {
  vi.unstubAllGlobals()
})
