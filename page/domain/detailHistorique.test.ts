import { describe, expect, it } from 'vitest'
import { detailHistorique, type NomHistorique } from './detailHistorique'
import { formatDateFR } from './formats'
import { correctionsLues } from './correctionsLues'
import { periodesLues } from './lignesSaisies'
import { type EntreesValidation } from './validation'
import { d } from '../test/jours'

const p = (type: string, debut: string, fin: string, echeance = '') => ({ type, debut, fin, indicatif: '', echeance, immat: '' })
const mat = (date: string, resp = '100%') => ({ type: 'Matériel', date, resp })

// The corrections and periods as stored, read at the door.
function entrees(corrections: unknown, periodes: unknown, effet: string | null): EntreesValidation {
  return { corrections: correctionsLues(corrections), periodes: periodesLues(periodes), dateEffet: effet === null ? null : d(effet), riMois: 36, interruptionMois: 24, reliquatJours: 15 }
}

// The forgiven-claim case: licence 10/01/2000, two periods, claims counted 01/09/2017 and 10/01/2018.
const PARDON = [p('auto', '01/01/2015', '31/12/2019', '10/01'), p('auto', '16/11/2016', '31/08/2030', '01/09')]
const deuxSinistres = (tard: string, tot: string) => [
  { type: 'Matériel', resp: tard, date: '01/12/2016' },
  { type: 'Corporel', resp: tot, date: '15/11/2016' },
]

// Licence 15/03/2014, one car period 01/09/2019 - 31/08/2024 (anniversary 01/09), a claim of
// 10/07/2022 counted at 01/09/2023 (year 10), one of 10/07/2017 that no period covers (assumed at the
// licence anniversary 15/03/2018, year 4); effective date 01/09/2024.
const COUVERT = [p('auto', '01/09/2019', '31/08/2024', '01/09')]
const avecSuppose = (crm: string) => ({ date_permis: '15/03/2014', crm_declare: crm, sinistres_saisis: [mat('10/07/2022'), mat('10/07/2017')] })

describe('detail of a history of a validation column', () => {
  it.each([
    // the claim that occurred first (100 %) forgiven: 0.50 x 1.125
    ['50%', '100%', 0.56],
    // the 50 % one forgiven: 0.50 x 1.25
    ['100%', '50%', 0.62],
  ])('ends on the minimum the warning uses: %s of 01/12/2016, %s of 15/11/2016', (tard, tot, min) => {
    const corrections = { date_permis: '10/01/2000', crm_declare: '0.56', sinistres_saisis: deuxSinistres(tard, tot) }
    const detail = detailHistorique(entrees(corrections, PARDON, '10/01/2018'), 'auto', 'auto')
    expect(detail).toMatchObject({ years: 18, minCrm: min, cheminMinimum: 'legal' })
    expect(detail?.legal[17].sinistres.map((s) => [formatDateFR(s.date), s.pardonne])).toEqual([
      ['01/12/2016', false],
      ['15/11/2016', true],
    ])
  })

  it('gives the claim-free years from the licence when no claim counts', () => {
    const corrections = { date_permis: '15/03/2014', sinistres_saisis: [mat('10/07/2022', '0%')] }
    const detail = detailHistorique(entrees(corrections, COUVERT, '01/09/2024'), 'auto', 'auto')
    expect(detail?.bareme.map((l) => l.apres)).toEqual([0.95, 0.9, 0.85, 0.8, 0.76, 0.72, 0.68, 0.64, 0.6, 0.57])
    expect(detail).toMatchObject({ years: 10, minCrm: 0.57, impacts: [], cheminsConfondus: true })
  })

  it.each([
    // below the minimum on certain anniversaries alone: that detail, without the assumed claim
    ['0.50', ['10/07/2022']],
    // above it: the detail with the claim at its assumed anniversary too, as the amber warning
    ['0.76', ['10/07/2017', '10/07/2022']],
  ])('follows the warning for a claim no period covers: declared %s', (crm, dates) => {
    const detail = detailHistorique(entrees(avecSuppose(crm), COUVERT, '01/09/2024'), 'auto', 'auto')
    expect(detail?.impacts.map((i) => formatDateFR(i.date))).toEqual(dates)
  })

  it.each<[NomHistorique, number, number]>([
    // the car history: licence 01/01/2010, the car period and the car claim of 10/07/2022
    ['auto', 14, 0.59],
    // the motorcycle history: licence 01/01/2020, the moto period and no claim
    ['moto', 4, 0.8],
  ])('reads in the moto column the %s history on its own licence, periods and claims', (nom, years, min) => {
    const corrections = {
      date_permis: '01/01/2000',
      date_permis_auto: '01/01/2010',
      date_permis_moto: '01/01/2020',
      sinistres_saisis: [mat('10/07/2022')],
      sinistres_saisis_moto: [mat('10/07/2022', '0%')],
    }
    const periodes = [p('auto', '01/01/2015', '31/12/2024', '01/01'), p('moto', '01/01/2020', '31/12/2024', '01/01')]
    const detail = detailHistorique(entrees(corrections, periodes, '01/06/2024'), 'moto', nom)
    expect(detail).toMatchObject({ years, minCrm: min })
  })

  it.each([
    ['no licence date', { crm_declare: '0.50' }, '01/09/2024'],
    ['no effective date', { date_permis: '15/03/2014' }, null],
    ['an effective date before the licence', { date_permis: '15/03/2014' }, '01/01/2014'],
    ['less than a year of licence', { date_permis: '15/03/2024' }, '01/09/2024'],
    ['damaged corrections', 'texte', '01/09/2024'],
  ])('gives nothing with %s', (_, corrections, effet) => {
    expect(detailHistorique(entrees(corrections, COUVERT, effet), 'auto', 'auto')).toBeNull()
  })
})
