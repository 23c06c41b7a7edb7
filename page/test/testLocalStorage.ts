// For tests: the page's local storage, standing in for the browser's. It holds any text (so a
// test can plant unreadable JSON) and can refuse writes the way a full storage does: every
// write (`refuse`), or the writes of the keys `refuseKey` picks.
export interface TestLocalStorage {
  items: Map<string, string>
  refuse: boolean
  refuseKey: ((key: string) => boolean) | null
  getItem(key: string): string | null
  setItem(key: string, value: string): void
  removeItem(key: string): void
  clear(): void
}

// The error a browser's full storage throws: a DOMException named QuotaExceededError, code 22
// (the simulated DOM's own DOMException may leave the legacy code out).
function quotaError(): DOMException {
  const err = new DOMException('The quota has been exceeded.', 'QuotaExceededError')
  if (err.code !== 22) Object.defineProperty(err, 'code', { value: 22 })
  return err
}

export function createTestLocalStorage(): TestLocalStorage {
  const storage: TestLocalStorage = {
    items: new Map<string, string>(),
    refuse: false,
    refuseKey: null,
    getItem: (key) => storage.items.get(key) ?? null,
    setItem: (key, value) => {
      if (storage.refuse || storage.refuseKey?.(key)) throw quotaError()
      storage.items.set(key, value)
    },
    removeItem: (key) => {
      storage.items.delete(key)
    },
    clear: () => {
      storage.items.clear()
    },
  }
  return storage
}
