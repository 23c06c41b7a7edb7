// For tests: the page's local storage, standing in for the browser's. It holds any text (so a
// test can plant unreadable JSON) and can refuse writes the way a full storage does.
export interface TestLocalStorage {
  items: Map<string, string>
  refuse: boolean
  getItem(key: string): string | null
  setItem(key: string, value: string): void
  removeItem(key: string): void
}

export function createTestLocalStorage(): TestLocalStorage {
  const storage: TestLocalStorage = {
    items: new Map<string, string>(),
    refuse: false,
    getItem: (key) => storage.items.get(key) ?? null,
    setItem: (key, value) => {
      if (storage.refuse) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError')
      storage.items.set(key, value)
    },
    removeItem: (key) => {
      storage.items.delete(key)
    },
  }
  return storage
}
