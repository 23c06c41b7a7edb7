import type { StockageContrats } from './contratsCles'
import { migrerContrats } from './contratsMigration'
import { renommerClesNonNormales } from './contratsRenommage'

// The page's storage as the contracts store and its readers use it: before the first of them
// reads a dossier in the page's life, the key of earlier versions is moved to the dossier keys
// and the dossier keys are put in normal form, so that no reader sees a reference from outside
// as it came. The storage is looked up at each call, so tests can stand in their own.
//
//   stockageContrats()   the page's local storage, made ready once per storage
//   stockageLu()         the same with only its dossier keys put in normal form: what the readers
//                        of every dossier (the search index) use, which move nothing out of the
//                        old key (they read it where it is, in normal form too)

const stockagesPrets = new WeakSet<object>()
const stockagesRenommes = new WeakSet<object>()

export function stockageLu(): StockageContrats {
  const stockage = globalThis.localStorage
  if (!stockagesRenommes.has(stockage)) {
    stockagesRenommes.add(stockage)
    renommerClesNonNormales(stockage)
  }
  return stockage
}

export function stockageContrats(): StockageContrats {
  const stockage = globalThis.localStorage
  if (!stockagesPrets.has(stockage)) {
    stockagesPrets.add(stockage)
    migrerContrats(stockage)
  }
  stockageLu()
  return stockage
}
