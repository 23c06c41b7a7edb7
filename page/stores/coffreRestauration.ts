// Where a restore keeps, until it is over, both what it replaces and what it writes: one text in
// the web view's IndexedDB, a store of its own beside local storage, so that a restore needs no
// room in local storage for two copies of the dossiers. It is written before local storage is
// touched, and read by the next start when a restore was cut short (repriseRestauration.ts).
//
// API (stable):
//   Coffre                      deposer(texte) resolves once the text is stored (the transaction
//                               completed), lire() the text or null, vider() removes it; each
//                               rejects when the database cannot be used
//   coffreDeLaPage()            the coffre over the page's IndexedDB, or null when it has none

export interface Coffre {
  deposer(texte: string): Promise<void>
  lire(): Promise<string | null>
  vider(): Promise<void>
}

const BASE = 'talvera_portable_restauration'
const MAGASIN = 'coffre'
const CLE = 'restauration'

function ouvrir(fabrique: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const demande = fabrique.open(BASE, 1)
    demande.onupgradeneeded = () => demande.result.createObjectStore(MAGASIN)
    demande.onsuccess = () => resolve(demande.result)
    demande.onerror = () => reject(demande.error ?? new Error('IndexedDB open failed'))
    demande.onblocked = () => reject(new Error('IndexedDB open blocked'))
  })
}

// Runs one operation in its own transaction and resolves once the transaction has completed.
async function operation<T>(fabrique: IDBFactory, mode: IDBTransactionMode, faire: (m: IDBObjectStore) => IDBRequest<T>): Promise<T> {
  const base = await ouvrir(fabrique)
  try {
    return await new Promise<T>((resolve, reject) => {
      const transaction = base.transaction(MAGASIN, mode)
      const demande = faire(transaction.objectStore(MAGASIN))
      transaction.oncomplete = () => resolve(demande.result)
      transaction.onerror = () => reject(transaction.error ?? new Error('IndexedDB transaction failed'))
      transaction.onabort = () => reject(transaction.error ?? new Error('IndexedDB transaction aborted'))
    })
  } finally {
    base.close()
  }
}

export function coffreDeLaPage(): Coffre | null {
  const fabrique = (globalThis as { indexedDB?: IDBFactory }).indexedDB
  if (!fabrique) return null
  return {
    deposer: async (texte) => {
      await operation(fabrique, 'readwrite', (m) => m.put(texte, CLE))
    },
    lire: async () => {
      const valeur: unknown = await operation(fabrique, 'readonly', (m) => m.get(CLE))
      return typeof valeur === 'string' ? valeur : null
    },
    vider: async () => {
      await operation(fabrique, 'readwrite', (m) => m.delete(CLE))
    },
  }
}
