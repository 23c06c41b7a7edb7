// Where the contracts live: one local-storage key per dossier, "talvera_portable_contrat_v2:"
// followed by the normalised reference, holding that dossier's record as JSON text. A save writes
// its own key and nothing else; the dossiers are found by listing the storage's keys that carry
// the prefix, so no list of references is kept (it would grow with the dossiers and be rewritten
// at every new one).
//
// API (stable):
//   CONTRAT_KEY_PREFIX       the prefix of every dossier key
//   contratKey(ref)          the key of one normalised reference
//   refsStockees(stockage)   the references that have a key, in code-unit order
//
// A storage that cannot list its keys (no `length`, no `key`) holds no dossier key.

export const CONTRAT_KEY_PREFIX = 'talvera_portable_contrat_v2:'

export type StockageContrats = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'> &
  Partial<Pick<Storage, 'key' | 'length'>>

export function contratKey(ref: string): string {
  return CONTRAT_KEY_PREFIX + ref
}

export function refsStockees(stockage: StockageContrats): string[] {
  const refs: string[] = []
  const nombre = stockage.length ?? 0
  for (let i = 0; i < nombre; i++) {
    const cle = stockage.key?.(i) ?? null
    if (cle !== null && cle.startsWith(CONTRAT_KEY_PREFIX)) refs.push(cle.slice(CONTRAT_KEY_PREFIX.length))
  }
  return refs.sort()
}
