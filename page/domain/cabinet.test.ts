import { describe, expect, it } from 'vitest'
import { cabinetRenseigne, lireCabinet } from './cabinet'

describe('the brokerage as stored', () => {
  it.each<[string, unknown, ReturnType<typeof lireCabinet>]>([
    ['nothing stored', undefined, { nom: '', orias: '', adresse: '', telephone: '' }],
    ['a list', ['Cabinet'], { nom: '', orias: '', adresse: '', telephone: '' }],
    [
      'texts trimmed',
      { nom: ' Cabinet Dupont ', orias: '12345678', adresse: '1 rue X\n75001 Paris ', telephone: '01 02 03 04 05' },
      { nom: 'Cabinet Dupont', orias: '12345678', adresse: '1 rue X\n75001 Paris', telephone: '01 02 03 04 05' },
    ],
    ['members that are not text', { nom: 42, orias: null, adresse: { a: 1 }, telephone: ['x'] }, { nom: '', orias: '', adresse: '', telephone: '' }],
    ['a long name cut', { nom: 'x'.repeat(500) }, { nom: 'x'.repeat(120), orias: '', adresse: '', telephone: '' }],
  ])('%s', (_cas, stored, attendu) => {
    expect(lireCabinet(stored)).toEqual(attendu)
  })

  it('is filled when one field is', () => {
    expect(cabinetRenseigne(lireCabinet({}))).toBe(false)
    expect(cabinetRenseigne(lireCabinet({ telephone: '01' }))).toBe(true)
  })
})
