import { describe, expect, it } from 'vitest'
import { nouvellePeriode, periodeLue, periodesLues, sinistreLu, sinistresLus } from './lignesSaisies'

const NEUVE = nouvellePeriode()

describe('a stored period row read in normal form', () => {
  it.each<[string, unknown, unknown]>([
    ['a written row', { type: 'moto', debut: '01/01/2020', fin: '01/01/2021', indicatif: 'AXA', echeance: '01/01', immat: 'AB-123-CD' },
      { type: 'moto', debut: '01/01/2020', fin: '01/01/2021', indicatif: 'AXA', echeance: '01/01', immat: 'AB-123-CD' }],
    ['an older row without anniversary or plate', { type: 'auto', debut: '01/01/2020', fin: '', indicatif: '' },
      { ...NEUVE, debut: '01/01/2020' }],
    ['no type', { debut: '01/01/2020' }, { ...NEUVE, type: '', debut: '01/01/2020' }],
    ['members of other types', { type: 7, debut: null, fin: ['01/01/2021'], indicatif: { a: 1 }, echeance: 101, immat: true },
      { type: '7', debut: '', fin: '', indicatif: '', echeance: '101', immat: 'true' }],
    ['a member of its own, kept as stored', { ...NEUVE, releve: 'R1' }, { ...NEUVE, releve: 'R1' }],
    ['null', null, NEUVE],
    ['a text', 'texte', NEUVE],
    ['a list', [1], NEUVE],
  ])('%s', (_cas, stockee, attendue) => {
    expect(periodeLue(stockee)).toEqual(attendue)
  })

  it('keeps each row in its place, and reads no list as no rows', () => {
    expect(periodesLues([null, { debut: '01/01/2020' }])).toEqual([NEUVE, { ...NEUVE, type: '', debut: '01/01/2020' }])
    expect(periodesLues('abc')).toEqual([])
    expect(periodesLues({ 0: NEUVE })).toEqual([])
    // a hole, which no JSON text gives but a list built in the page may have, is an untouched row
    const avecTrou = periodesLues([, { debut: '01/01/2020' }])
    expect(0 in avecTrou).toBe(true)
    expect(avecTrou).toEqual([NEUVE, { ...NEUVE, type: '', debut: '01/01/2020' }])
  })
})

describe('a stored claim read in normal form', () => {
  it.each<[string, unknown, unknown]>([
    ['a typed claim', { type: 'Matériel', date: '05/10/2023', resp: '100%' }, { type: 'Matériel', date: '05/10/2023', resp: '100%', retire: false }],
    ['no responsibility yet', { type: 'Vol', date: '05/10/2023', resp: null }, { type: 'Vol', date: '05/10/2023', resp: '', retire: false }],
    ['withdrawn', { type: 'Vol', date: '', resp: '0%', retire: true }, { type: 'Vol', date: '', resp: '0%', retire: true }],
    ['withdrawn only when stored as true', { type: 'Vol', retire: 'true' }, { type: 'Vol', date: '', resp: '', retire: false }],
    ['members of other types', { type: 3, date: {}, resp: 50 }, { type: '3', date: '', resp: '50', retire: false }],
  ])('%s', (_cas, stocke, attendu) => {
    expect(sinistreLu(stocke)).toEqual(attendu)
  })

  it('reads the claims of a list that are objects, in order', () => {
    expect(sinistresLus([null, { type: 'Vol' }, 'x', { type: 'Bris' }]).map((s) => s.type)).toEqual(['Vol', 'Bris'])
    expect(sinistresLus('x')).toEqual([])
  })
})
