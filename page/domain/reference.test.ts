import { describe, expect, it } from 'vitest'
import { normaliserReference } from './reference'

describe('normaliserReference', () => {
  it.each<[unknown, string]>([
    ['AB-12', 'AB-12'],
    [' ab-12 ', 'AB-12'],
    ['\t810mia0012é\n', '810MIA0012É'],
    ['ab 12', 'AB 12'],
    ['   ', ''],
    ['', ''],
    [12, ''],
    [null, ''],
    [undefined, ''],
  ])('%j -> %j', (texte, attendu) => {
    expect(normaliserReference(texte)).toBe(attendu)
  })
})
