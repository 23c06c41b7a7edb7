// One local-storage key read and written whole as JSON.
//
// API (stable):
//   readJson(key)          the parsed value, or null when the key is missing, its text does not parse
//                          or the storage cannot be read
//   writeJson(key, value)  stores JSON.stringify(value), unless the key holds that text already (a
//                          write costs the engine a copy to its storage process and a database
//                          write); a refused write (storage full, storage disabled) throws the
//                          storage's own error to the caller, who decides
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

function texteStocke(key: string): string | null {
  try {
    return globalThis.localStorage.getItem(key)
  } catch {
    return null
  }
}

export function writeJson(key: string, value: unknown): void {
  const texte = JSON.stringify(value)
  if (texteStocke(key) !== texte) globalThis.localStorage.setItem(key, texte)
}
