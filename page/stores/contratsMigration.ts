import { CONTRATS_KEY, ecrireTable, lireTable, texteAncien } from './contratsAnciens'
import { contratKey, type StockageContrats } from './contratsCles'

// Moves the dossiers of the key of earlier versions to their own keys, so that no step can lose
// one: every record is written under its own key first, and the old key is removed only once
// each of its references has a key. A record is copied as it is stored (even one that is not an
// object), so a backup taken after the move holds what one taken before held. A dossier that
// already has its own key was saved after the old key was written: that one is kept.
//
// When the storage refuses a write (full: the window holds about 5.2 million characters, some
// 4,000 dossiers), the old key is rewritten without the records already moved, which frees their
// room, and the move goes on; when no record could be moved, or after SHRINKS_PER_START rewrites,
// it stops there. The records left in the old key stay readable
// (contrats.ts reads them there) and the move starts again at the next start. A crash between
// two writes leaves the same readable state.
//
// An old key that does not parse, or is not an object, holds no dossier (as it always read): it
// is removed. Its references are read in normal form (contratsAnciens.ts), so a restored backup's
// "casse" beside "CASSE" becomes two dossiers, "CASSE" and "CASSE-DOUBLON-2".

const SHRINKS_PER_START = 64

type Entree = readonly [ref: string, record: string]

// How many of the entries, from the first, now have a key of their own; stops at a refused write.
function deplacer(stockage: StockageContrats, entrees: readonly Entree[]): number {
  for (let i = 0; i < entrees.length; i++) {
    const [ref, record] = entrees[i]
    try {
      if (stockage.getItem(contratKey(ref)) === null) stockage.setItem(contratKey(ref), record)
    } catch {
      return i
    }
  }
  return entrees.length
}

function toutesPresentes(stockage: StockageContrats, entrees: readonly Entree[]): boolean {
  return entrees.every(([ref]) => stockage.getItem(contratKey(ref)) !== null)
}

// True when the old key is gone (moved, or there was none).
export function migrerContrats(stockage: StockageContrats): boolean {
  if (texteAncien(stockage) === null) return true
  try {
    let restantes: Entree[] = [...lireTable(stockage)]
    for (let reecritures = 0; ; reecritures++) {
      const deplacees = deplacer(stockage, restantes)
      if (deplacees === restantes.length) break
      if (deplacees === 0 || reecritures === SHRINKS_PER_START) return false
      restantes = restantes.slice(deplacees)
      ecrireTable(stockage, new Map(restantes))
    }
    if (!toutesPresentes(stockage, restantes)) return false
    stockage.removeItem(CONTRATS_KEY)
    return true
  } catch (err) {
    console.error('[antecedents] moving the stored dossiers stopped:', err)
    return false
  }
}
