import { describe, expect, it } from 'vitest'
import { correctionsLues } from './correctionsLues'

const AUCUNE = {
  crm_declare: '',
  crm_declare_moto: '',
  date_permis: '',
  date_permis_auto: '',
  date_permis_moto: '',
  usage_vehicule: '',
  sinistres_saisis: [],
  sinistres_saisis_moto: [],
  releves: [],
}

describe('the corrections of a case as its checks read them', () => {
  it.each<[string, unknown]>([
    ['nothing stored', undefined],
    ['null', null],
    ['a text', 'crm_declare'],
    ['a list', [{ crm_declare: '0.50' }]],
    ['an empty object', {}],
  ])('%s: nothing typed', (_cas, stockees) => {
    expect(correctionsLues(stockees)).toEqual(AUCUNE)
  })

  it('reads the texts as text and leaves the other members out', () => {
    const lues = correctionsLues({
      crm_declare: '0,85',
      crm_declare_moto: 0.9,
      date_permis: ['15/03/2014'],
      date_permis_moto: null,
      usage_vehicule: 'Tous déplacements',
      nom_souscripteur: 'Martin Léa',
    })
    expect(lues).toEqual({ ...AUCUNE, crm_declare: '0,85', crm_declare_moto: '0.9', usage_vehicule: 'Tous déplacements' })
  })

  it('reads each claim list in normal form, the car one and the motorcycle one apart', () => {
    const lues = correctionsLues({
      sinistres_saisis: [{ type: 'Matériel', date: '10/07/2022', resp: '100%' }, 'x', null, { type: 'Vol', retire: true }],
      sinistres_saisis_moto: { type: 'Corporel' },
    })
    expect(lues.sinistres_saisis).toEqual([
      { type: 'Matériel', date: '10/07/2022', resp: '100%', retire: false },
      { type: 'Vol', date: '', resp: '', retire: true },
    ])
    expect(lues.sinistres_saisis_moto).toEqual([])
  })

  it('reads the relevés stored with the case', () => {
    const releve = { assureur: 'Cap Horizon', arrete_au: '12/05/2026', crm: '0.68', vehicule: 'moto' }
    expect(correctionsLues({ releves_lus: [releve, 'x'] }).releves).toEqual([
      { ...releve, motif_resiliation: '', date_resiliation: '', periodes: [] },
    ])
  })
})
