import { estObjet } from '../domain/lecture'

// Whether a refused storage write means the storage is full (the web view's quota), as the
// engines name it: "QuotaExceededError" (code 22), or "NS_ERROR_DOM_QUOTA_REACHED" (code 1014).
export function estStockagePlein(err: unknown): boolean {
  if (!estObjet(err)) return false
  const { name, code } = err
  return name === 'QuotaExceededError' || name === 'NS_ERROR_DOM_QUOTA_REACHED' || code === 22 || code === 1014
}
