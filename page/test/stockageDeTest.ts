// For tests and benches: a local storage that lists its keys, refuses any write that would take
// its keys and texts past a length (the way a full storage does) or every write from the n-th on
// (a crash or a full disk half-way), and counts the characters it is given to write.
export interface StockageDeTest extends Storage {
  items: Map<string, string>
  quota: number
  refuserDesLa: number
  ecritures: number
  caracteresEcrits: number
}

function taille(items: ReadonlyMap<string, string>): number {
  let n = 0
  for (const [cle, valeur] of items) n += cle.length + valeur.length
  return n
}

export function creerStockageDeTest(items: Record<string, string> = {}, quota = Infinity): StockageDeTest {
  const stockage: StockageDeTest = {
    items: new Map(Object.entries(items)),
    quota,
    refuserDesLa: Infinity,
    ecritures: 0,
    caracteresEcrits: 0,
    get length() {
      return stockage.items.size
    },
    key: (i) => [...stockage.items.keys()][i] ?? null,
    getItem: (cle) => stockage.items.get(cle) ?? null,
    setItem: (cle, valeur) => {
      stockage.ecritures += 1
      const ancienne = stockage.items.get(cle)
      const autres = stockage.quota === Infinity ? 0 : taille(stockage.items) - (ancienne === undefined ? 0 : cle.length + ancienne.length)
      if (stockage.ecritures >= stockage.refuserDesLa || autres + cle.length + valeur.length > stockage.quota) {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError')
      }
      stockage.caracteresEcrits += cle.length + valeur.length
      stockage.items.set(cle, String(valeur))
    },
    removeItem: (cle) => {
      stockage.items.delete(cle)
    },
    clear: () => stockage.items.clear(),
  }
  return stockage
}
