// For tests and benches: the page's local storage, standing in for the browser's. It holds any
// text (so a test can plant unreadable JSON), lists its keys, counts the characters it is given to
// write, and refuses a write the way a full storage does: one that would take its keys and texts
// past `quota`, every write from the `refuserDesLa`-th on (a crash or a full disk half-way), or
// the writes of the keys `refuserCle` picks (`() => true`: every write). It refuses every read
// (`refuserLectures`) and the removals of the keys `refuserSuppression` picks the way a storage the
// browser forbids does. It drops without a word the writes of the keys `perdreCle` picks, as an
// engine that loses them and reads the old text back. `planter` puts texts in place without
// counting them as writes.
export interface StockageDeTest extends Storage {
  items: Map<string, string>
  quota: number
  refuserDesLa: number
  refuserCle: ((cle: string) => boolean) | null
  refuserLectures: boolean
  refuserSuppression: ((cle: string) => boolean) | null
  perdreCle: ((cle: string) => boolean) | null
  ecritures: number
  caracteresEcrits: number
}

function taille(items: ReadonlyMap<string, string>): number {
  let n = 0
  for (const [cle, valeur] of items) n += cle.length + valeur.length
  return n
}

// The error a browser's full storage throws: a DOMException named QuotaExceededError, code 22
// (the simulated DOM's own DOMException may leave the legacy code out).
function erreurQuota(): DOMException {
  const err = new DOMException('The quota has been exceeded.', 'QuotaExceededError')
  if (err.code !== 22) Object.defineProperty(err, 'code', { value: 22 })
  return err
}

// The error a browser throws for a storage it forbids the page to use.
function erreurInterdit(): DOMException {
  return new DOMException('The operation is insecure.', 'SecurityError')
}

export function creerStockageDeTest(items: Record<string, string> = {}, quota = Infinity): StockageDeTest {
  const stockage: StockageDeTest = {
    items: new Map(Object.entries(items)),
    quota,
    refuserDesLa: Infinity,
    refuserCle: null,
    refuserLectures: false,
    refuserSuppression: null,
    perdreCle: null,
    ecritures: 0,
    caracteresEcrits: 0,
    get length() {
      return stockage.items.size
    },
    key: (i) => [...stockage.items.keys()][i] ?? null,
    getItem: (cle) => {
      if (stockage.refuserLectures) throw erreurInterdit()
      return stockage.items.get(cle) ?? null
    },
    setItem: (cle, valeur) => {
      stockage.ecritures += 1
      const ancienne = stockage.items.get(cle)
      const autres = stockage.quota === Infinity ? 0 : taille(stockage.items) - (ancienne === undefined ? 0 : cle.length + ancienne.length)
      if (
        stockage.ecritures >= stockage.refuserDesLa ||
        stockage.refuserCle?.(cle) ||
        autres + cle.length + valeur.length > stockage.quota
      ) {
        throw erreurQuota()
      }
      if (stockage.perdreCle?.(cle)) return
      stockage.caracteresEcrits += cle.length + valeur.length
      stockage.items.set(cle, String(valeur))
    },
    removeItem: (cle) => {
      if (stockage.refuserSuppression?.(cle)) throw erreurInterdit()
      stockage.items.delete(cle)
    },
    clear: () => stockage.items.clear(),
  }
  return stockage
}

export function planter(stockage: StockageDeTest, items: Record<string, string>): void {
  for (const [cle, texte] of Object.entries(items)) stockage.items.set(cle, texte)
}
