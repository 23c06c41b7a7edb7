import { estObjet } from '../domain/lecture'
import type { StockageContrats } from './contratsCles'
import { nomsStockes } from './contratsNoms'

// The key of earlier versions, "talvera_portable_contrats_v1": one object mapping each reference
// to its record. It is read once at start and its dossiers moved to their own keys
// (contratsMigration.ts); until that is done, a dossier without a key of its own is read here. A
// restore writes the backup's contracts under this key for the next start to move.
//
// The key is read as a table of record texts: reference -> the record's JSON text. The table of
// the text last read or written is kept and reused while the stored text is exactly that text, so
// that a store not yet moved is not parsed again at every read. Records are parsed one at a time,
// each into fresh objects, so nothing in memory is shared with a caller.
//
// The references of the key come from outside (a restore writes a backup's contracts here), so
// the table holds each record under the reference contratsNoms.ts gives it: in normal form, two
// that meet in one normal form both kept, the second under a "-DOUBLON-" reference. Every reader,
// the move and a delete see those references, and a rewrite stores them.

export const CONTRATS_KEY = 'talvera_portable_contrats_v1'

interface TableLue {
  texte: string | null
  table: ReadonlyMap<string, string>
}

let derniere: TableLue | null = null

// Text that does not parse, or is not an object, reads as an empty table.
function tableDe(texte: string | null): Map<string, string> {
  let valeur: unknown = null
  try {
    valeur = texte === null ? null : JSON.parse(texte)
  } catch {
    valeur = null
  }
  const table = new Map<string, string>()
  if (!estObjet(valeur)) return table
  const entrees = Object.entries(valeur)
  const noms = nomsStockes(entrees.map(([ref]) => ref))
  for (const [ref, record] of entrees) table.set(noms.get(ref) as string, JSON.stringify(record))
  return table
}

export function texteAncien(stockage: StockageContrats): string | null {
  try {
    return stockage.getItem(CONTRATS_KEY)
  } catch {
    return null
  }
}

// The stored table; a missing or unreadable key reads as empty. The result must not be changed:
// copy it (new Map(table)) to build the next one.
export function lireTable(stockage: StockageContrats): ReadonlyMap<string, string> {
  const texte = texteAncien(stockage)
  if (derniere === null || derniere.texte !== texte) derniere = { texte, table: tableDe(texte) }
  return derniere.table
}

// Writes the table as one JSON object; a refused write throws and leaves the kept table as it was.
export function ecrireTable(stockage: StockageContrats, table: ReadonlyMap<string, string>): void {
  const membres: string[] = []
  for (const [ref, record] of table) membres.push(`${JSON.stringify(ref)}:${record}`)
  const texte = `{${membres.join(',')}}`
  stockage.setItem(CONTRATS_KEY, texte)
  derniere = { texte, table }
}

export function lireRecord(table: ReadonlyMap<string, string>, ref: string): unknown {
  const texte = table.get(ref)
  return texte === undefined ? undefined : (JSON.parse(texte) as unknown)
}
