import { describe, expect, it } from 'vitest'
import {
  appliquerFacteur,
  crmGuard,
  crmMinAvecSinistres,
  crmMinPourAnnees,
  crmSinistresCheck,
  CRM_BAREME,
  FACTEURS_STANDARD,
  FACTEURS_TOUS_DEPLACEMENTS,
  facteursPourUsage,
  fmtCoef,
  fmtCoefLu,
  majorationPourResp,
  periodeCouvre,
  rangAnnee,
  tronquer2,
} from './crm'
import { formatDateFR } from './formats'
import { correctionsLues } from './correctionsLues'
import { periodeLue, periodesLues, sinistreLu, sinistresLus } from './lignesSaisies'
import { d } from '../test/jours'

describe('the factors of the "Tous déplacements" usage', () => {
  it('reach 0,50 in 9 claim-free years, then 0,01 a year below it', () => {
    const annees = Array.from({ length: 12 }, (_, n) => crmMinPourAnnees(n, FACTEURS_TOUS_DEPLACEMENTS))
    expect(annees).toEqual([1, 0.93, 0.86, 0.79, 0.73, 0.67, 0.62, 0.57, 0.53, 0.5, 0.49, 0.48])
  })

  it('build the standard scale from 0.95', () => {
    expect(FACTEURS_STANDARD.bareme).toEqual(CRM_BAREME)
  })

  it.each<[string, string, number | undefined, number | undefined]>([
    ['100%', 'tous-deplacements', 1.2, 1.25],
    ['50%', 'tous-deplacements', 1.1, 1.125],
    ['0%', 'tous-deplacements', undefined, undefined],
  ])('raise a claim of %s by 20 % or 10 %', (resp, _nom, td, standard) => {
    expect(majorationPourResp(resp, FACTEURS_TOUS_DEPLACEMENTS)?.facteur).toBe(td)
    expect(majorationPourResp(resp)?.facteur).toBe(standard)
  })

  it.each<[unknown, string]>([
    ['Tous déplacements', 'tous-deplacements'],
    [' Tous déplacements ', 'tous-deplacements'],
    ['Privé', 'standard'],
    ['Professionnel', 'standard'],
    ['Privé / trajet travail', 'standard'],
    ['', 'standard'],
    [undefined, 'standard'],
    [42, 'standard'],
  ])('are chosen by the usage %j', (usage, nom) => {
    expect(facteursPourUsage(correctionsLues({ usage_vehicule: usage }).usage_vehicule).nom).toBe(nom)
  })

  it('name the floor for a seniority check below it', () => {
    // 10 years with 7 %: 0,49; a declared 0,48 stands for 0,50 held two years.
    expect(crmGuard('0,48', d('01/06/2014'), d('14/06/2024'), FACTEURS_TOUS_DEPLACEMENTS)).toEqual({ years: 10, minCrm: 0.49, declared: 0.48 })
    expect(crmGuard('0,49', d('01/06/2014'), d('14/06/2024'), FACTEURS_TOUS_DEPLACEMENTS)).toBeNull()
  })
})

describe('coefficients as a broker reads them', () => {
  it.each<[number, string]>([
    [0.68, '0,68'],
    [0.5, '0,50'],
    [0.49, '0,50 depuis 1 an (noté 0,49)'],
    [0.48, '0,50 depuis 2 ans (noté 0,48)'],
    [0.2, '0,50 depuis 30 ans (noté 0,20)'],
    [0.1, '0,10'],
    [1.25, '1,25'],
  ])('%d reads %s', (x, texte) => {
    expect(fmtCoefLu(x)).toBe(texte)
  })
})

describe('coefficient arithmetic', () => {
  it.each([
    [0, 1.0],
    [1, 0.95],
    [5, 0.76],
    [13, 0.5],
    [14, 0.49],
    [15, 0.48],
    [20, 0.43],
    [63, 0],
    [100, 0],
    [-3, 1.0],
    [5.9, 0.76],
  ])('crmMinPourAnnees(%d) = %d', (n, expected) => {
    expect(crmMinPourAnnees(n)).toBe(expected)
  })

  it.each([
    [0.95, 0.95, 0.9],
    [0.57, 1.125, 0.64],
    [0.5, 1.25, 0.62],
    [0.8, 1.25, 1.0],
    [0.6, 1.25, 0.75],
    // truncated, not rounded: 0.95625 and 3.325 stay below the next hundredth
    [0.85, 1.125, 0.95],
    [3.5, 0.95, 3.32],
    [0.54, 0.95, 0.51],
  ])('appliquerFacteur(%d, %d) = %d', (c, f, expected) => {
    expect(appliquerFacteur(c, f)).toBe(expected)
  })

  it('truncates towards zero with a guard against floating-point error', () => {
    expect(tronquer2(0.8 * 1.25)).toBe(1)
    expect(tronquer2(0.999)).toBe(0.99)
  })

  it.each([
    ['100%', { resp: '100%', facteur: 1.25 }],
    ['100', { resp: '100%', facteur: 1.25 }],
    ['50 %', { resp: '50%', facteur: 1.125 }],
    ['50,0%', { resp: '50%', facteur: 1.125 }],
    ['25', null],
    ['0%', null],
    ['', null],
    [null, null],
  ])('majorationPourResp(%j)', (resp, expected) => {
    expect(majorationPourResp(sinistreLu({ resp }).resp)).toEqual(expected)
  })

  it('writes coefficients with a decimal comma', () => {
    expect(fmtCoef(0.5)).toBe('0,50')
    expect(fmtCoef(3.5)).toBe('3,50')
  })
})

describe('seniority check', () => {
  it.each([
    ['0.85', '15/06/2022', '14/06/2024', { years: 1, minCrm: 0.95, declared: 0.85 }],
    ['0,90', '15/06/2022', '14/06/2024', { years: 1, minCrm: 0.95, declared: 0.9 }],
    ['0.95', '15/06/2022', '14/06/2024', null],
    ['0.50', '01/01/2010', '01/01/2024', null],
    ['0.49', '01/01/2010', '01/01/2024', null],
    ['0.49', '01/01/2011', '01/01/2024', { years: 13, minCrm: 0.5, declared: 0.49 }],
    ['0.4995', '01/01/2011', '01/01/2024', null],
    // too low only when more than 0.001 below the minimum
    ['0.949', '15/06/2022', '14/06/2024', null],
    ['0.9489', '15/06/2022', '14/06/2024', { years: 1, minCrm: 0.95, declared: 0.9489 }],
    ['0,85', '29/02/2020', '28/02/2021', { years: 0, minCrm: 1, declared: 0.85 }],
    ['0,85', '29/02/2020', '01/03/2021', { years: 1, minCrm: 0.95, declared: 0.85 }],
    ['1.10', '01/01/2023', '01/01/2024', null],
    ['abc', '15/06/2022', '14/06/2024', null],
    ['0.85', '15/06/2024', '15/06/2024', null],
  ])('declared %j, licence %s, effective %s', (declared, permis, effet, expected) => {
    expect(crmGuard(declared, d(permis), d(effet))).toEqual(expected)
  })

  it('gives nothing without a licence or effective date', () => {
    expect(crmGuard('0.5', null, d('01/01/2024'))).toBeNull()
    expect(crmGuard('0.5', d('01/01/2000'), undefined)).toBeNull()
  })
})

describe('minimum with claims', () => {
  const permis = d('15/03/2014')
  const effet = d('01/09/2024')
  const periode = { type: 'auto', debut: '01/09/2019', fin: '31/08/2024', echeance: '01/09' }
  const mat = (date: string, resp = '100%') => ({ type: 'Matériel', resp, date })

  it.each([
    ['10/05/2022', '01/09/2022', 9, 0.76],
    ['10/07/2022', '01/09/2023', 10, 0.75],
    ['01/07/2022', '01/09/2023', 10, 0.75],
    ['01/09/2022', '01/09/2022', 9, 0.76],
  ])('one claim of %s counts at %s in licence year %d: minimum %d', (date, echeance, annee, min) => {
    const result = crmMinAvecSinistres(permis, effet, periodesLues([periode]), sinistresLus([mat(date)]), 'auto')
    expect(result?.minCrm).toBe(min)
    expect(result?.years).toBe(10)
    expect(result?.impacts.map((i) => [formatDateFR(i.echeance), i.annee, i.sourceEcheance])).toEqual([
      [echeance, annee, 'periode'],
    ])
  })

  it('adds a half-responsible claim of the same year', () => {
    const result = crmMinAvecSinistres(permis, effet, periodesLues([periode]), sinistresLus([mat('10/07/2022'), { type: 'Corporel', resp: '50%', date: '10/08/2022' }]), null)
    expect(result?.minCrm).toBe(0.84)
  })

  it.each([
    ['0%', null],
    ['', null],
    ['25', null],
  ])('leaves out a claim at %j', (resp) => {
    expect(crmMinAvecSinistres(permis, effet, periodesLues([periode]), sinistresLus([mat('10/05/2022', resp)]), null)).toBeNull()
  })

  it('leaves out withdrawn claims and claims outside licence-to-effective', () => {
    const claims = [
      { ...mat('10/05/2022'), retire: true },
      mat('10/05/2013'),
      mat('02/09/2024'),
      mat('pas de date'),
      null,
    ]
    expect(crmMinAvecSinistres(permis, effet, periodesLues([periode]), sinistresLus(claims), null)).toBeNull()
  })

  it('assumes a licence anniversary for a claim no period covers', () => {
    const claims = [mat('10/05/2018')]
    expect(crmMinAvecSinistres(permis, effet, periodesLues([periode]), sinistresLus(claims), null)).toBeNull()
    const assumed = crmMinAvecSinistres(permis, effet, periodesLues([periode]), sinistresLus(claims), null, 2, true)
    expect(assumed?.minCrm).toBe(0.76)
    expect(assumed?.impacts[0]).toMatchObject({ echeance: d('15/03/2019'), annee: 5, sourceEcheance: 'permis-hors-periode' })
  })

  it('goes on falling 5 % a year without floor after a claim year', () => {
    const longue = { type: 'auto', debut: '10/01/2010', fin: '10/01/2024', echeance: '10/01' }
    const claim = { type: 'Corporel', resp: '50%', date: '01/06/2015' }
    const mins = ['2015', '2016', '2017', '2018', '2019', '2020', '2021', '2022', '2023', '2024'].map(
      (year) => crmMinAvecSinistres(d('10/01/2000'), d(`10/01/${year}`), periodesLues([longue]), sinistresLus([claim]), null)?.minCrm,
    )
    // 15 years: the claim's anniversary 10/01/2016 is not reached yet, so no minimum with claims
    expect(mins).toEqual([undefined, 0.54, 0.51, 0.48, 0.45, 0.42, 0.39, 0.37, 0.35, 0.33])
    const result = crmMinAvecSinistres(d('10/01/2000'), d('10/01/2024'), periodesLues([longue]), sinistresLus([claim]), null)
    expect(result?.impacts[0].annee).toBe(16)
  })

  it('caps eleven fully responsible claims of one year at 3.50, then comes back to 1.00', () => {
    const periode6 = { type: 'auto', debut: '01/01/2018', fin: '01/01/2024', echeance: '01/01' }
    const claims = Array.from({ length: 11 }, (_, i) => mat(`${String(i + 1).padStart(2, '0')}/03/2019`))
    const mins = ['01/01/2020', '01/01/2021', '01/01/2022', '01/01/2023', '01/01/2024'].map(
      (e) => crmMinAvecSinistres(d('01/01/2018'), d(e), periodesLues([periode6]), sinistresLus(claims), null)?.minCrm,
    )
    // the scale's path alone would go on 3.15, 2.99, 2.84; the legal path returns to 1.00
    expect(mins).toEqual([3.5, 3.32, 1.0, 0.95, 0.9])
  })

  it('orders impacts by anniversary, then claim date, and writes them all', () => {
    const claims = [mat('10/08/2022', '50%'), mat('10/07/2022'), mat('01/09/2022')]
    const check = crmSinistresCheck('0.10', permis, effet, periodesLues([periode]), sinistresLus(claims), null)
    expect(check?.impacts.map((i) => formatDateFR(i.date))).toEqual(['01/09/2022', '10/07/2022', '10/08/2022'])
    expect(check?.certain).toBe(true)
  })

  it('compares a malus too', () => {
    const claims = Array.from({ length: 5 }, (_, i) => mat(`0${i + 1}/05/2022`))
    const check = crmSinistresCheck('1.10', permis, effet, periodesLues([periode]), sinistresLus(claims), null)
    expect(check?.minCrm).toBeGreaterThan(1.1)
  })

  it('takes the earliest anniversary of overlapping covering periods', () => {
    const late = { type: 'auto', debut: '01/01/2022', fin: '31/08/2024', echeance: '01/01' }
    const result = crmMinAvecSinistres(permis, effet, periodesLues([late, periode]), sinistresLus([mat('10/05/2022')]), null)
    expect(formatDateFR(result?.impacts[0].echeance)).toBe('01/09/2022')
  })

  it.each([
    ['01/09/2019', true],
    ['31/08/2024', true],
    ['31/08/2019', false],
    ['01/09/2024', false],
  ])('a period covers %s, both ends included: %s', (day, expected) => {
    expect(periodeCouvre(periodeLue(periode), d(day))).toBe(expected)
  })

  it('no period covers a day when its dates do not read', () => {
    expect(periodeCouvre(periodeLue({ ...periode, fin: '' }), d('01/01/2020'))).toBe(false)
    expect(periodeCouvre(periodeLue(null), d('01/01/2020'))).toBe(false)
  })

  it('places anniversaries in licence years', () => {
    expect(rangAnnee(permis, d('15/03/2022'), 10)).toBe(8)
    expect(rangAnnee(permis, d('16/03/2022'), 10)).toBe(9)
    expect(rangAnnee(permis, d('01/01/2014'), 10)).toBe(1)
    expect(rangAnnee(permis, d('01/01/2030'), 10)).toBe(10)
  })
})

// The minimum is the lower of the scale's path and the legal path. Licence years: a claim counted at
// an anniversary up to the k-th licence anniversary belongs to year k; the minimum after Y complete
// years is the coefficient at the end of year Y.
describe('legal path of the minimum', () => {
  const mat = (date: string) => ({ type: 'Matériel', resp: '100%', date })

  // Licence 01/01/2019; a claim of 01/06/2019 counted at 01/10/2019, licence year 1.
  const permis2019 = d('01/01/2019')
  const periode2019 = { type: 'auto', debut: '01/01/2019', fin: '01/01/2026', echeance: '01/10' }

  it.each([
    // effective date, complete years, minimum: claim year 1.25, first claim-free year 1.18,
    // second claim-free year in a row back to 1.00 (the scale's path would give 1.12), then 5 %
    ['01/01/2020', 1, [mat('01/06/2019')], 1.25],
    ['01/01/2021', 2, [mat('01/06/2019')], 1.18],
    ['31/12/2021', 2, [mat('01/06/2019')], 1.18],
    ['01/01/2022', 3, [mat('01/06/2019')], 1.0],
    ['01/01/2023', 4, [mat('01/06/2019')], 0.95],
    // a claim year in between starts the two claim-free years again: 1.25, 1.18, 1.47, 1.39, 1.00
    ['01/01/2023', 4, [mat('01/06/2019'), mat('01/06/2021')], 1.39],
    ['01/01/2024', 5, [mat('01/06/2019'), mat('01/06/2021')], 1.0],
    // half responsibility: 1.12, then 1.06 after a single claim-free year
    ['01/01/2021', 2, [{ type: 'Corporel', resp: '50%', date: '01/06/2019' }], 1.06],
  ])('return to 1.00: effective %s (%d years)', (effet, years, claims, min) => {
    const result = crmMinAvecSinistres(permis2019, d(effet), periodesLues([periode2019]), sinistresLus(claims), null)
    expect(result?.years).toBe(years)
    expect(result?.minCrm).toBe(min)
  })

  // Licence 01/01/2000, one period with anniversary 01/01: a claim of 01/06/2015 counts at 01/01/2016
  // (licence year 16), one of 01/06/2016 at 01/01/2017 (year 17). 13 claim-free years reach 0.50;
  // years 14, 15 and 16 are spent at it.
  const permis2000 = d('01/01/2000')
  const periode2000 = { type: 'auto', debut: '01/01/2000', fin: '01/01/2026', echeance: '01/01' }

  it.each([
    // third year at 0.50 not complete: raised (legal 0.62, scale 0.48 x 1.25 = 0.60)
    ['01/06/2016', [mat('01/06/2015')], 0.6],
    // after three years at 0.50: forgiven (the scale's path gives 0.47 x 1.25 = 0.58)
    ['01/06/2017', [mat('01/06/2016')], 0.5],
    ['01/06/2018', [mat('01/06/2016')], 0.5],
    // only the first claim of the year is forgiven: 0.50 x 1.25
    ['01/06/2017', [mat('01/06/2016'), mat('01/07/2016')], 0.62],
    // forgiven once in a history: the next claim, three years later, raises 0.50 to 0.62
    ['01/06/2020', [mat('01/06/2016'), mat('01/06/2019')], 0.62],
    // even after three more years at 0.50 (legal 0.62; the scale's path 0.49 x 1.25 = 0.61 is lower)
    ['01/06/2021', [mat('01/06/2016'), mat('01/06/2020')], 0.61],
  ])('first claim forgiven: effective %s', (effet, claims, min) => {
    expect(crmMinAvecSinistres(permis2000, d(effet), periodesLues([periode2000]), sinistresLus(claims), null)?.minCrm).toBe(min)
  })

  // Licence 10/01/2000, two overlapping periods with anniversaries 10/01 and 01/09. A claim of
  // 15/11/2016 waits for 10/01/2018 (within two months of 10/01/2017; the 01/09 period starts after
  // it); a claim of 01/12/2016 counts at 01/09/2017. Both fall in licence year 18, after four years at
  // 0.50: the one that occurred first is forgiven, whatever the order of their anniversaries.
  // The scale's path: 0.46, then both claims.
  const premierSinistrePardonne = [
    { type: 'auto', debut: '01/01/2015', fin: '31/12/2019', echeance: '10/01' },
    { type: 'auto', debut: '16/11/2016', fin: '31/08/2030', echeance: '01/09' },
  ]
  it.each([
    // 100 % of 15/11/2016 forgiven, 0.50 x 1.125 = 0.56 (scale 0.46 x 1.125 x 1.25 = 0.63)
    ['50%', '100%', 0.56],
    // 50 % of 15/11/2016 forgiven, 0.50 x 1.25 = 0.62 (scale 0.46 x 1.25 x 1.125 = 0.64)
    ['100%', '50%', 0.62],
  ])('forgives the claim that occurred first: %s of 01/12/2016, %s of 15/11/2016', (tard, tot, min) => {
    const claims = [
      { type: 'Matériel', resp: tard, date: '01/12/2016' },
      { type: 'Corporel', resp: tot, date: '15/11/2016' },
    ]
    const result = crmMinAvecSinistres(d('10/01/2000'), d('10/01/2018'), periodesLues(premierSinistrePardonne), sinistresLus(claims), null)
    expect(result?.impacts.map((i) => [formatDateFR(i.date), formatDateFR(i.echeance), i.annee])).toEqual([
      ['01/12/2016', '01/09/2017', 18],
      ['15/11/2016', '10/01/2018', 18],
    ])
    expect(result?.minCrm).toBe(min)
  })
})

