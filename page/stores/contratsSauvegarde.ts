import { CONTRATS_KEY, lireRecord, lireTable } from './contratsAnciens'
import { contratKey, refsStockees, type StockageContrats } from './contratsCles'

// The contracts as the backup file holds them: one object mapping each reference to its record,
// whatever the layout they are stored in.
//
// API (stable):
//   contratsASauvegarder(stockage)   the object, or null when no dossier is stored at all; throws
//                                    when a stored text does not parse (an export must not look
//                                    whole while missing a dossier)
//   retirerContrats(stockage)        removes every dossier key and gives their texts back; a
//                                    restore calls it before it writes the backup's contracts
//                                    under the old key (which the next start moves to their own
//                                    keys), so that the two copies never need room together
//   remettreContrats(stockage, textes) writes the removed dossier keys back (a refused restore)

export function contratsASauvegarder(stockage: StockageContrats): Record<string, unknown> | null {
  const ancien = stockage.getItem(CONTRATS_KEY)
  const refs = refsStockees(stockage)
  if (ancien === null && refs.length === 0) return null
  // An unreadable old key stops the export; a readable one is read in normal form.
  if (ancien !== null) JSON.parse(ancien)
  const table = lireTable(stockage)
  const contrats = new Map<string, unknown>([...table.keys()].map((ref) => [ref, lireRecord(table, ref)]))
  // A dossier with a key of its own is newer than its copy left in the old key.
  for (const ref of refs) contrats.set(ref, JSON.parse(stockage.getItem(contratKey(ref)) ?? 'null'))
  return Object.fromEntries(contrats)
}

export function retirerContrats(stockage: StockageContrats): Map<string, string> {
  const textes = new Map<string, string>()
  for (const ref of refsStockees(stockage)) {
    const texte = stockage.getItem(contratKey(ref))
    if (texte !== null) textes.set(contratKey(ref), texte)
    stockage.removeItem(contratKey(ref))
  }
  return textes
}

export function remettreContrats(stockage: StockageContrats, textes: ReadonlyMap<string, string>): void {
  for (const [cle, texte] of textes) {
    try {
      stockage.setItem(cle, texte)
    } catch (err) {
      console.error('[antecedents] restore rollback failed for:', cle, err)
    }
  }
}
