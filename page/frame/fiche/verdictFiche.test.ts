import { describe, expect, it } from 'vitest'
import { coefficientEcrit, verdictFiche } from './verdictFiche'

const min = (minCrm: number) => ({ minCrm, siPrisEnCompte: null })

describe('the verdict of the sheet', () => {
  it.each<[string, Parameters<typeof verdictFiche>, ReturnType<typeof verdictFiche>]>([
    [
      'coherent',
      ['0.68', null, min(0.63)],
      { niveau: 'ok', paragraphes: ['Antécédents cohérents avec le coefficient déclaré (0,68 ; minimum atteignable 0,63)'], minimum: '' },
    ],
    [
      'coherent below the floor',
      ['0,48', null, min(0.47)],
      {
        niveau: 'ok',
        paragraphes: [
          'Antécédents cohérents avec le coefficient déclaré (0,50 depuis 2 ans (noté 0,48) ; minimum atteignable 0,50 depuis 3 ans (noté 0,47))',
        ],
        minimum: '',
      },
    ],
    ['no coefficient', ['', null, min(0.95)], { niveau: 'neutre', paragraphes: ['Aucun coefficient déclaré (minimum atteignable 0,95)'], minimum: '' }],
    ['no dates', ['0.50', null, null], { niveau: 'ok', paragraphes: ['Antécédents cohérents avec le coefficient déclaré (0,50 ; minimum atteignable —)'], minimum: '' }],
    [
      'unreadable',
      ['abc', null, min(0.95)],
      { niveau: 'neutre', paragraphes: ['Coefficient déclaré illisible : « abc » (minimum atteignable 0,95)'], minimum: '' },
    ],
    [
      'warnings first, in their level, with the minimum',
      ['0.57', { level: 'red', title: 'Premier.\n\nSecond.' }, { minCrm: 0.6, siPrisEnCompte: { minCrm: 0.72, dates: [0] } }],
      {
        niveau: 'red',
        paragraphes: ['Premier.', 'Second.'],
        minimum: 'Minimum atteignable : 0,60 — 0,72 si le sinistre du 01/01/1970 est pris en compte',
      },
    ],
  ])('%s', (_cas, args, attendu) => {
    expect(verdictFiche(...args)).toEqual(attendu)
  })

  it.each<[string, string | null]>([
    ['0.68', '0,68'],
    [' 0,5 ', '0,50'],
    ['1.25', '1,25'],
    ['abc', null],
    ['0.5x', null],
    ['', null],
  ])('writes the declared %j as %j', (texte, ecrit) => {
    expect(coefficientEcrit(texte)).toBe(ecrit)
  })
})
