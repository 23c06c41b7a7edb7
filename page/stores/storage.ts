// One local-storage key read and written whole as JSON.
//
// API (stable):
//   readJson(key)          the parsed value, or null when the key is missing, its text does not parse
//                          or the storage cannot be read
//   writeJson(key, value)  stores JSON.stringify(value); a refused write (storage full, storage
//                          disabled) throws the storage's own error to the caller, who decides
//
// The page's localStorage is looked up at each call, so tests can stand in their own.

export function readJson(key: string): unknown {
  let text: string | null
  try {
    text = globalThis.localStorage.getItem(key)
  } catch {
    return null
  }
  if (text === null) return null
  try {
    return JSON.parse(text) as unknown
  } catch {
    return null
  }
}

export function writeJson(key: string, value: unknown): void {
  globalThis.localStorage.setItem(key, JSON.stringify(value))
}
