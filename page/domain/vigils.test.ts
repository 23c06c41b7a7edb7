import { describe, expect, it } from 'vitest'
import { calcTotalFrise } from './coverage'
import { formatDateFR } from './formats'
import {
  crmGuardVigil,
  crmSinistresVigil,
  fusionnerVigils,
  perteBonusVigil,
  sinistreNonImpacteVigil,
  type Vigil,
} from './vigils'
import { periodesLues, sinistresLus } from './lignesSaisies'
import { d } from '../test/jours'

const RAPPEL =
  'Une année comportant un sinistre engageant ne bénéficie pas de la réduction de 5 %, et chaque calcul est tronqué à deux décimales.'

describe('seniority warning', () => {
  it('explains a coefficient too low for the licence age', () => {
    expect(crmGuardVigil('0.85', d('15/06/2022'), d('14/06/2024'), '15/06/2022')).toEqual({
      level: 'red',
      title:
        'CRM déclaré 0,85 incohérent : permis obtenu le 15/06/2022 → 1 an plein d\'ancienneté à la date d\'effet → coefficient minimum atteignable 0,95.',
    })
  })

  it.each([
    ['31/12/2023', '01/01/2024', '0 an plein', '1,00'],
    ['01/01/2022', '01/01/2024', '2 ans pleins', '0,90'],
  ])('licence %s, effective %s: %j', (permis, effet, seniority, min) => {
    expect(crmGuardVigil('0,10', d(permis), d(effet), permis, 'CRM auto')?.title).toBe(
      `CRM auto 0,10 incohérent : permis obtenu le ${permis} → ${seniority} d'ancienneté à la date d'effet → coefficient minimum atteignable ${min}.`,
    )
  })

  it('quotes the licence text as typed', () => {
    expect(crmGuardVigil('0.85', d('15/06/2022'), d('14/06/2024'), '15 06 22')?.title).toContain('permis obtenu le 15 06 22 →')
  })
})

describe('claims warning', () => {
  const permis = d('15/03/2014')
  const effet = d('01/09/2024')
  const periode = { type: 'auto', debut: '01/09/2019', fin: '31/08/2024', echeance: '01/09' }
  const mat = (date: string, resp = '100%') => ({ type: 'Matériel', resp, date })

  it('gives the red title when the declared value is certainly too low', () => {
    const vigil = crmSinistresVigil('0.57', permis, effet, periodesLues([periode]), sinistresLus([mat('10/07/2022')]), 'auto', formatDateFR)
    expect(vigil).toEqual({
      level: 'red',
      title: `CRM déclaré 0,57 incohérent : avec 100% du 10/07/2022 (échéance du 01/09/2023), le coefficient minimum atteignable est 0,75. ${RAPPEL}`,
    })
    expect(crmSinistresVigil('0.75', permis, effet, periodesLues([periode]), sinistresLus([mat('10/07/2022')]), 'auto', formatDateFR)).toBeNull()
  })

  it('writes an amber title for a claim placed at an assumed licence anniversary', () => {
    const claims = [mat('10/05/2018')]
    const vigil = crmSinistresVigil('0.57', permis, effet, periodesLues([periode]), sinistresLus(claims), null, formatDateFR)
    expect(vigil).toEqual({
      level: 'amber',
      title:
        'CRM déclaré 0,57 à vérifier : avec 100% du 10/05/2018 (échéance SUPPOSÉE au 15/03/2019, aucune période saisie ne couvre ce sinistre), ' +
        `le coefficient minimum atteignable serait 0,76. ${RAPPEL} ` +
        'Saisir la période qui porte ce sinistre pour trancher — tant qu\'elle manque, l\'échéance retenue n\'est qu\'une hypothèse.',
    })
  })

  it('uses the licence anniversary for certain when the covering period has no anniversary', () => {
    const sansEcheance = { type: 'auto', debut: '01/01/2017', fin: '31/12/2018', echeance: '' }
    const vigil = crmSinistresVigil('0.57', permis, effet, periodesLues([periode, sansEcheance]), sinistresLus([mat('10/05/2018')]), null, formatDateFR)
    expect(vigil).toEqual({
      level: 'red',
      title: `CRM déclaré 0,57 incohérent : avec 100% du 10/05/2018 (calcul annuel de repli au 15/03/2019), le coefficient minimum atteignable est 0,76. ${RAPPEL}`,
    })
  })

  it('writes every impact in order', () => {
    const claims = [mat('10/08/2022', '50%'), mat('10/07/2022'), mat('01/09/2022')]
    const vigil = crmSinistresVigil('0.10', permis, effet, periodesLues([periode]), sinistresLus(claims), null, formatDateFR, 'CRM moto')
    expect(vigil?.title).toContain(
      'CRM moto 0,10 incohérent : avec 100% du 01/09/2022 (échéance du 01/09/2022), 100% du 10/07/2022 (échéance du 01/09/2023), 50% du 10/08/2022 (échéance du 01/09/2023),',
    )
  })
})

// The legal path of the minimum, as the warning quotes it.
describe('claims warning on the legal path', () => {
  const mat = (date: string) => ({ type: 'Matériel', resp: '100%', date })
  const permis2019 = d('01/01/2019')
  const periode2019 = { type: 'auto', debut: '01/01/2019', fin: '01/01/2026', echeance: '01/10' }
  const permis2000 = d('01/01/2000')
  const periode2000 = { type: 'auto', debut: '01/01/2000', fin: '01/01/2026', echeance: '01/01' }

  it('raises no vigil against the legal coefficient and quotes the legal minimum', () => {
    const claim = [mat('01/06/2019')]
    expect(crmSinistresVigil('1,00', permis2019, d('01/01/2022'), periodesLues([periode2019]), sinistresLus(claim), null, formatDateFR)).toBeNull()
    expect(crmSinistresVigil('0,95', permis2019, d('01/01/2022'), periodesLues([periode2019]), sinistresLus(claim), null, formatDateFR)).toEqual({
      level: 'red',
      title: `CRM déclaré 0,95 incohérent : avec 100% du 01/06/2019 (échéance du 01/10/2019), le coefficient minimum atteignable est 1,00. ${RAPPEL}`,
    })
    const forgiven = [mat('01/06/2016')]
    expect(crmSinistresVigil('0,50', permis2000, d('01/06/2017'), periodesLues([periode2000]), sinistresLus(forgiven), null, formatDateFR)).toBeNull()
    expect(crmSinistresVigil('0,45', permis2000, d('01/06/2017'), periodesLues([periode2000]), sinistresLus(forgiven), null, formatDateFR, 'CRM auto')).toEqual({
      level: 'red',
      title: `CRM auto 0,50 depuis 5 ans (noté 0,45) incohérent : avec 100% du 01/06/2016 (échéance du 01/01/2017), le coefficient minimum atteignable est 0,50. ${RAPPEL}`,
    })
  })

  it('calls too low only what is below the claim forgiven first', () => {
    const periodes = [
      { type: 'auto', debut: '01/01/2015', fin: '31/12/2019', echeance: '10/01' },
      { type: 'auto', debut: '16/11/2016', fin: '31/08/2030', echeance: '01/09' },
    ]
    const claims = (tard: string, tot: string) => [
      { type: 'Matériel', resp: tard, date: '01/12/2016' },
      { type: 'Corporel', resp: tot, date: '15/11/2016' },
    ]
    const vigil = (declared: string, tard: string, tot: string) =>
      crmSinistresVigil(declared, d('10/01/2000'), d('10/01/2018'), periodesLues(periodes), sinistresLus(claims(tard, tot)), null, formatDateFR)
    expect(vigil('0,56', '50%', '100%')).toBeNull()
    expect(vigil('0,56', '100%', '50%')).toEqual({
      level: 'red',
      title:
        'CRM déclaré 0,56 incohérent : avec 100% du 01/12/2016 (échéance du 01/09/2017), 50% du 15/11/2016 (échéance du 10/01/2018), ' +
        `le coefficient minimum atteignable est 0,62. ${RAPPEL}`,
    })
  })
})

describe('loss of bonus', () => {
  const effet = d('01/01/2024')
  const { gaps } = calcTotalFrise(periodesLues([{ type: 'auto', debut: '01/01/2020', fin: '30/06/2021' }]), effet, null, 36)

  it('explains a bonus declared after a long final interruption', () => {
    expect(perteBonusVigil('0,76', gaps, effet, 24, formatDateFR)).toEqual({
      level: 'red',
      title:
        'CRM déclaré 0,76 : interruption d\'assurance du 30/06/2021 au 01/01/2024 (30 mois et 2 j), soit plus de 24 mois jusqu\'à la date d\'effet → perte du bonus, coefficient ramené à 1,00.',
    })
  })

  it('writes a length of whole months without days', () => {
    const whole = [{ debut: d('01/01/2021'), fin: effet }]
    expect(perteBonusVigil('0.50', whole, effet, 24, formatDateFR)?.title).toContain('(36 mois), soit plus de 24 mois')
  })

  it.each(['1.00', '1,25', 'abc', ''])('gives nothing for a declared %j', (declared) => {
    expect(perteBonusVigil(declared, gaps, effet, 24, formatDateFR)).toBeNull()
  })

  it('gives nothing under the threshold or with an invalid one', () => {
    expect(perteBonusVigil('0.76', gaps, effet, 31, formatDateFR)).toBeNull()
    expect(perteBonusVigil('0.76', gaps, effet, 0, formatDateFR)).toBeNull()
    expect(perteBonusVigil('0.76', gaps, null, 24, formatDateFR)).toBeNull()
  })
})

describe('claims not taken into account', () => {
  const periode = { type: 'auto', debut: '01/09/2021', fin: '15/10/2023', echeance: '01/09' }
  const paragraph = (type: string, resp: string, date: string, a: string, fin: string) =>
    `Sinistre ${type} ${resp} du ${date} : survenu moins de 2 mois avant l'échéance du ${a}, il n'a pas pu être pris en compte à cette échéance — et la période s'arrête le ${fin} sans nouvelle échéance pour le rattraper. Vérifier que le coefficient déclaré en tient compte.`

  it('warns in amber with one paragraph per claim', () => {
    const other = { type: 'auto', debut: '01/03/2020', fin: '30/04/2021', echeance: '01/03' }
    const claims = [
      { type: 'Matériel', resp: '100%', date: '20/07/2023' },
      { type: 'Corporel', resp: '50%', date: '15/02/2021' },
    ]
    expect(sinistreNonImpacteVigil(periodesLues([periode, other]), sinistresLus(claims), 'auto', formatDateFR)).toEqual({
      level: 'amber',
      title:
        paragraph('Corp', '50%', '15/02/2021', '01/03/2021', '30/04/2021') +
        '\n\n' +
        paragraph('Mat', '100%', '20/07/2023', '01/09/2023', '15/10/2023'),
    })
  })

  it('gives nothing when every claim was taken into account', () => {
    expect(sinistreNonImpacteVigil(periodesLues([periode]), sinistresLus([{ type: 'Matériel', resp: '100%', date: '30/06/2023' }]), null, formatDateFR)).toBeNull()
  })
})

describe('fusionnerVigils', () => {
  const amber: Vigil = { level: 'amber', title: 'A' }
  const red: Vigil = { level: 'red', title: 'R' }

  it('merges in order, red winning', () => {
    expect(fusionnerVigils(null, amber, red)).toEqual({ level: 'red', title: 'A\n\nR' })
    expect(fusionnerVigils(amber, undefined, amber)).toEqual({ level: 'amber', title: 'A\n\nA' })
  })

  it('gives a single vigil unchanged and nothing for nothings', () => {
    expect(fusionnerVigils(amber)).toBe(amber)
    expect(fusionnerVigils(null, null)).toBeNull()
    expect(fusionnerVigils()).toBeNull()
  })
})
