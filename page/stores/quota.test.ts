import { describe, expect, it } from 'vitest'
import { estStockagePlein } from './quota'

describe('estStockagePlein', () => {
  it.each<[string, unknown, boolean]>([
    ['the quota error by name', new DOMException('plein', 'QuotaExceededError'), true],
    ['the older engine name', { name: 'NS_ERROR_DOM_QUOTA_REACHED' }, true],
    ['code 22', { code: 22 }, true],
    ['code 1014', { code: 1014 }, true],
    ['another storage error', new DOMException('refus', 'SecurityError'), false],
    ['a plain error', new Error('panne'), false],
    ['a list carrying code 22', Object.assign([], { code: 22 }), false],
    ['a text', 'QuotaExceededError', false],
    ['nothing', null, false],
  ])('%s: %s', (_cas, err, attendu) => {
    expect(estStockagePlein(err)).toBe(attendu)
  })
})
