// One local-storage key read and written whole as JSON.
//
// API (stable):
//   readJson(key)          the parsed value, or null when the key is missing, its text does not parse
//                          or the storage cannot be read
//   writeJson(key, value)  stores JSON.stringify(value), unless the key holds that text already (a
//                          write costs the engine a copy to its storage process and a database
//                          write); a refused write (storage full, storage disabled) throws the
//                          storage's own error to the caller, who decides
//   rewriteJson(key, value) stores the value so that the engine writes it again even when the key
//                          holds that text already (see below); refused writes throw as above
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

// The engine does not write a value equal to the one it holds in memory, which after a write the
// disk refused is not the one on disk. JSON allows blanks after the value, so a text the key holds
// already is stored with one blank more at its end: the same value, another text.
export function rewriteJson(key: string, value: unknown): void {
  const texte = JSON.stringify(value)
  globalThis.localStorage.setItem(key, texteStocke(key) === texte ? `${texte} ` : texte)
}
