import { createPinia, setActivePinia } from 'pinia'
import { afterEach, beforeEach, vi } from 'vitest'
import { creerStockageDeTest, type StockageDeTest } from './stockageDeTest'

// Every unit test starts with a fresh Pinia and a new, empty local storage that takes every
// write; a test reaches that storage as `stockage` to plant data or make it refuse writes.
export let stockage: StockageDeTest = creerStockageDeTest()

beforeEach(() => {
  stockage = creerStockageDeTest()
  vi.stubGlobal('localStorage', stockage)
  setActivePinia(createPinia())
})

afterEach(() => {
  vi.unstubAllGlobals()
})
