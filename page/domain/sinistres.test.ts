import { describe, expect, it } from 'vitest'
import { formatDateFR } from './formats'
import { periodeLue, periodesLues, sinistreLu, sinistresLus } from './lignesSaisies'
import {
  abrevSinistre,
  echeancePeriodePourSinistre,
  echeanceRepliPermis,
  echeancesDansPeriode,
  echeanceValide,
  estEngageant,
  niveauResp,
  NIVEAU_COLORS,
  prisEnCompte,
  sinistresNonImpactes,
} from './sinistres'
import { d } from '../test/jours'

describe('responsibility classes', () => {
  it.each([
    ['0%', 'nulle'],
    ['', 'nulle'],
    [null, 'nulle'],
    [undefined, 'nulle'],
    ['abc', 'nulle'],
    ['-10', 'nulle'],
    ['50%', 'partielle'],
    ['50', 'partielle'],
    ['25 %', 'partielle'],
    ['0,5', 'partielle'],
    ['100%', 'totale'],
    ['150', 'totale'],
  ])('%j is %s', (stockee, niveau) => {
    const { resp } = sinistreLu({ resp: stockee })
    expect(niveauResp(resp)).toBe(niveau)
    expect(estEngageant(resp)).toBe(niveau !== 'nulle')
  })

  it('names a colour token per class', () => {
    expect(NIVEAU_COLORS).toEqual({ nulle: '--green', partielle: '--amber', totale: '--red' })
  })
})

describe('abrevSinistre', () => {
  it.each([
    ['Matériel', 'Mat'],
    ['Corporel', 'Corp'],
    ['Bris de glace', 'Bdg'],
    ['Tentative de vol', 'TentVol'],
    ['Dégât des eaux', 'Dégât des eaux'],
    ['constructor', 'constructor'],
  ])('%j is %j', (type, expected) => {
    expect(abrevSinistre(type)).toBe(expected)
  })
})

describe('echeanceValide', () => {
  it.each(['01/09', '29/02', ' 01/09 ', '31/12'])('%j is valid', (text) => {
    expect(echeanceValide(text)).toBe(true)
  })

  it.each(['1/9', '30/02', '31/04', '00/05', '15/13', '01/00', '01-09', '', null])('%j is not', (stockee) => {
    expect(echeanceValide(periodeLue({ echeance: stockee }).echeance)).toBe(false)
  })
})

describe('echeancesDansPeriode', () => {
  it.each([
    ['01/09/2019', '31/08/2024', '01/09', ['01/09/2019', '01/09/2020', '01/09/2021', '01/09/2022', '01/09/2023']],
    ['01/01/2019', '31/08/2024', '29/02', ['29/02/2020', '29/02/2024']],
    ['01/01/2019', '31/08/2024', '31/04', []],
    ['01/01/2019', '31/08/2024', '1/9', []],
    ['15/03/2020', '14/03/2021', '15/03', ['15/03/2020']],
  ])('%s–%s with %j', (s, f, text, expected) => {
    expect(echeancesDansPeriode(d(s), d(f), text).map(formatDateFR)).toEqual(expected)
  })
})

describe('taken-into-account rule', () => {
  it.each([
    ['30/06/2022', '01/09/2022', true],
    ['01/07/2022', '01/09/2022', false],
    ['31/08/2022', '01/09/2022', false],
    ['01/09/2022', '01/09/2022', true],
    ['02/09/2022', '01/09/2022', false],
    ['27/02/2023', '30/04/2023', true],
    ['28/02/2023', '30/04/2023', false],
  ])('claim %s at anniversary %s: %s', (claim, a, expected) => {
    expect(prisEnCompte(d(claim), d(a), 2)).toBe(expected)
  })
})

describe('echeancePeriodePourSinistre', () => {
  const periode = { type: 'auto', debut: '01/09/2019', fin: '31/08/2024', echeance: '01/09' }
  const effet = d('01/09/2024')

  it.each([
    ['10/05/2022', '01/09/2022'],
    ['10/07/2022', '01/09/2023'],
    ['01/07/2022', '01/09/2023'],
    ['01/09/2022', '01/09/2022'],
    ['10/07/2024', ''],
    ['10/05/2019', ''],
  ])('claim %s counts at %j', (claim, expected) => {
    expect(formatDateFR(echeancePeriodePourSinistre(d(claim), periodeLue(periode), effet, 2))).toBe(expected)
  })

  it('stops at the effective date', () => {
    expect(echeancePeriodePourSinistre(d('10/07/2022'), periodeLue(periode), d('31/08/2023'), 2)).toBeNull()
  })

  it('gives nothing for an unreadable or reversed period', () => {
    expect(echeancePeriodePourSinistre(d('10/05/2022'), periodeLue({ ...periode, fin: 'x' }), effet, 2)).toBeNull()
    expect(echeancePeriodePourSinistre(d('10/05/2022'), periodeLue({ ...periode, debut: '31/08/2024', fin: '01/09/2019' }), effet, 2)).toBeNull()
  })
})

describe('echeanceRepliPermis', () => {
  it.each([
    ['10/05/2018', '15/03/2014', '01/09/2024', '15/03/2019'],
    ['20/01/2019', '15/03/2014', '01/09/2024', '15/03/2020'],
    ['15/03/2019', '15/03/2014', '01/09/2024', '15/03/2019'],
    ['10/05/2024', '15/03/2014', '01/09/2024', ''],
    ['10/05/2021', '29/02/2020', '01/09/2024', '28/02/2022'],
  ])('claim %s, licence %s, effective %s: %j', (claim, permis, effet, expected) => {
    expect(formatDateFR(echeanceRepliPermis(d(claim), d(permis), d(effet), 2))).toBe(expected)
  })
})

describe('sinistresNonImpactes', () => {
  const periode = { type: 'auto', debut: '01/09/2021', fin: '15/10/2023', echeance: '01/09' }
  const claim = (date: string, extra: object = {}) => ({ type: 'Matériel', resp: '100%', date, ...extra })

  it.each([
    ['20/07/2023', true],
    ['01/07/2023', true],
    ['31/08/2023', true],
    ['30/06/2023', false],
    ['01/09/2023', false],
    ['10/09/2023', false],
  ])('claim of %s reported: %s', (date, reported) => {
    const findings = sinistresNonImpactes(periodesLues([periode]), sinistresLus([claim(date)]), null, 2)
    expect(findings.length === 1).toBe(reported)
  })

  it('describes the finding', () => {
    expect(sinistresNonImpactes(periodesLues([periode]), sinistresLus([claim('20/07/2023')]), 'auto', 2)).toEqual([
      {
        type: 'Matériel',
        resp: '100%',
        date: d('20/07/2023'),
        echeance: d('01/09/2023'),
        periodeDebut: d('01/09/2021'),
        periodeFin: d('15/10/2023'),
        seuilMois: 2,
      },
    ])
  })

  it.each([
    ['a claim at 0%', claim('20/07/2023', { resp: '0%' })],
    ['a withdrawn claim', claim('20/07/2023', { retire: true })],
    ['a claim outside the period', claim('20/07/2024')],
    ['a theft without responsibility', { type: 'Vol', date: '20/07/2023' }],
    ['a claim with an unreadable date', claim('juillet')],
  ])('leaves out %s', (_what, sinistre) => {
    expect(sinistresNonImpactes(periodesLues([periode]), sinistresLus([sinistre]), null, 2)).toEqual([])
  })

  it('skips periods of another type, without anniversary or unreadable', () => {
    const c = [claim('20/07/2023')]
    expect(sinistresNonImpactes(periodesLues([periode]), sinistresLus(c), 'moto', 2)).toEqual([])
    expect(sinistresNonImpactes(periodesLues([{ ...periode, echeance: '' }]), sinistresLus(c), null, 2)).toEqual([])
    expect(sinistresNonImpactes(periodesLues([{ ...periode, debut: '??' }]), sinistresLus(c), null, 2)).toEqual([])
  })

  it('gives nothing for a missing list or a threshold that is not positive', () => {
    expect(sinistresNonImpactes(periodesLues(null), sinistresLus([claim('20/07/2023')]), null, 2)).toEqual([])
    expect(sinistresNonImpactes(periodesLues([periode]), sinistresLus(undefined), null, 2)).toEqual([])
    expect(sinistresNonImpactes(periodesLues([periode]), sinistresLus([claim('20/07/2023')]), null, 0)).toEqual([])
  })

  it('orders findings of several periods by claim day, keeping ties in finding order', () => {
    const other = { type: 'auto', debut: '01/03/2020', fin: '30/04/2021', echeance: '01/03' }
    const claims = [claim('20/07/2023'), claim('15/02/2021', { type: 'Corporel', resp: '50%' })]
    const findings = sinistresNonImpactes(periodesLues([periode, other]), sinistresLus(claims), null, 2)
    expect(findings.map((f) => formatDateFR(f.date))).toEqual(['15/02/2021', '20/07/2023'])

    const overlapping = { type: 'auto', debut: '01/01/2022', fin: '30/09/2023', echeance: '01/09' }
    const twice = sinistresNonImpactes(periodesLues([periode, overlapping]), sinistresLus([claim('20/07/2023')]), null, 2)
    expect(twice.map((f) => formatDateFR(f.periodeFin))).toEqual(['15/10/2023', '30/09/2023'])
  })
})
