import { estObjet } from '../domain/lecture'

// The contracts key as a table of record texts: reference -> the record's JSON text. A save
// rewrites the whole key, but parsing a thousand dossiers on every keystroke would cost more
// than the write itself; so the table of the text last read or written is kept, and reused
// while the stored text is still exactly that text. Records are parsed one at a time, each
// into fresh objects, so nothing in memory is shared with a caller.

interface TableLue {
  texte: string | null
  table: ReadonlyMap<string, string>
}

let derniere: TableLue | null = null

function tableDe(texte: string | null): Map<string, string> {
  let valeur: unknown = null
  try {
    valeur = texte === null ? null : JSON.parse(texte)
  } catch {
    valeur = null
  }
  const table = new Map<string, string>()
  if (estObjet(valeur)) for (const [ref, record] of Object.entries(valeur)) table.set(ref, JSON.stringify(record))
  return table
}

// The stored table; unreadable text reads as empty. The result must not be changed: copy it
// (new Map(table)) to build the next one.
export function lireTable(cle: string): ReadonlyMap<string, string> {
  let texte: string | null
  try {
    texte = globalThis.localStorage.getItem(cle)
  } catch {
    texte = null
  }
  if (derniere === null || derniere.texte !== texte) derniere = { texte, table: tableDe(texte) }
  return derniere.table
}

// Writes the table as one JSON object; a refused write throws and leaves the kept table as it was.
export function ecrireTable(cle: string, table: ReadonlyMap<string, string>): void {
  const membres: string[] = []
  for (const [ref, record] of table) membres.push(`${JSON.stringify(ref)}:${record}`)
  const texte = `{${membres.join(',')}}`
  globalThis.localStorage.setItem(cle, texte)
  derniere = { texte, table }
}

export function lireRecord(table: ReadonlyMap<string, string>, ref: string): unknown {
  const texte = table.get(ref)
  return texte === undefined ? undefined : (JSON.parse(texte) as unknown)
}
