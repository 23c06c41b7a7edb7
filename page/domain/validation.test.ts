import { describe, expect, it } from 'vitest'
import { type Vigil } from './vigils'
import { type EntreesValidation, type ResultatHistorique, validationAuto, validationMoto } from './validation'
import { correctionsLues } from './correctionsLues'
import { periodesLues } from './lignesSaisies'
import { d } from '../test/jours'

const RAPPEL =
  'Une année comportant un sinistre engageant ne bénéficie pas de la réduction de 5 %, et chaque calcul est tronqué à deux décimales.'
const HYPOTHESE =
  'Saisir la période qui porte ce sinistre pour trancher — tant qu\'elle manque, l\'échéance retenue n\'est qu\'une hypothèse.'

const p = (type: string, debut: string, fin: string, echeance = '') => ({ type, debut, fin, indicatif: '', echeance, immat: '' })
const mat = (date: string, resp: string | null = '100%') => ({ type: 'Matériel', date, resp })

const red = (...titles: string[]): Vigil => ({ level: 'red', title: titles.join('\n\n') })
const amber = (...titles: string[]): Vigil => ({ level: 'amber', title: titles.join('\n\n') })

const guard = (label: string, declared: string, permis: string, seniority: string, min: string) =>
  `${label} ${declared} incohérent : permis obtenu le ${permis} → ${seniority} d'ancienneté à la date d'effet → coefficient minimum atteignable ${min}.`
const perte = (label: string, declared: string, debut: string, fin: string, length: string, seuil = 24) =>
  `${label} ${declared} : interruption d'assurance du ${debut} au ${fin} (${length}), soit plus de ${seuil} mois jusqu'à la date d'effet → perte du bonus, coefficient ramené à 1,00.`
const certain = (label: string, declared: string, impacts: string, min: string) =>
  `${label} ${declared} incohérent : avec ${impacts}, le coefficient minimum atteignable est ${min}. ${RAPPEL}`
const suppose = (label: string, declared: string, impacts: string, min: string) =>
  `${label} ${declared} à vérifier : avec ${impacts}, le coefficient minimum atteignable serait ${min}. ${RAPPEL} ${HYPOTHESE}`
const nonImpacte = (type: string, resp: string, date: string, echeance: string, fin: string) =>
  `Sinistre ${type} ${resp} du ${date} : survenu moins de 2 mois avant l'échéance du ${echeance}, il n'a pas pu être pris en compte à cette échéance — et la période s'arrête le ${fin} sans nouvelle échéance pour le rattraper. Vérifier que le coefficient déclaré en tient compte.`

// The coverage fixture: two back-to-back car periods and a motorcycle period.
const FRISE = [p('auto', '01/01/2020', '31/12/2021'), p('auto', '01/01/2022', '31/12/2022'), p('moto', '15/02/2023', '31/12/2023')]
// A car period with its anniversary, licence 15/03/2014, effective date 01/09/2024: 10 complete years.
const ANNIV = p('auto', '01/09/2019', '31/08/2024', '01/09')
// A period that stops after its last anniversary 01/09/2023.
const ARRET = p('auto', '01/09/2021', '15/10/2023', '01/09')
// Licence 01/01/2019, a claim of 01/06/2019 counted at 01/10/2019 (licence year 1).
const LEGAL_RETOUR = p('auto', '01/01/2019', '01/01/2026', '01/10')
// Licence 01/01/2000, anniversary 01/01: a claim of 01/06/2016 counts in licence year 17.
const LEGAL_PARDON = p('auto', '01/01/2000', '01/01/2026', '01/01')

// A case as stored; its corrections and periods reach the columns through the readers at the door.
interface Ligne {
  corrections: unknown
  periodes: unknown
  effet: string | null
  reglages?: Partial<EntreesValidation>
}

function entrees(l: Ligne, riMois: number): EntreesValidation {
  return {
    corrections: correctionsLues(l.corrections),
    periodes: periodesLues(l.periodes),
    dateEffet: l.effet === null ? null : d(l.effet),
    riMois,
    interruptionMois: 24,
    reliquatJours: 15,
    ...l.reglages,
  }
}

const figures = (mois: string | null, interruption: string | null, vigil: Vigil | null): ResultatHistorique => ({
  moisTexte: mois,
  interruptionTexte: interruption,
  vigil,
})

describe('car column', () => {
  it.each<[string, Ligne, ResultatHistorique]>([
    ['35 months of 36: one month missing', { corrections: {}, periodes: FRISE, effet: '01/01/2024' }, figures('35 mois', '1 mois', null)],
    [
      'the reliquat threshold of the settings',
      { corrections: {}, periodes: FRISE, effet: '01/01/2024', reglages: { reliquatJours: 30 } },
      figures('34 mois', '2 mois', null),
    ],
    [
      'the whole window covered',
      { corrections: {}, periodes: [p('auto', '01/01/2020', '01/01/2024')], effet: '01/01/2024' },
      figures('36 mois', 'Aucune', null),
    ],
    [
      'the look-back of the settings',
      { corrections: {}, periodes: [p('auto', '01/01/2020', '01/01/2024')], effet: '01/01/2024', reglages: { riMois: 48 } },
      figures('48 mois', 'Aucune', null),
    ],
    [
      'no effective date: no figure, only the check that needs none',
      {
        corrections: { crm_declare: '0.10', date_permis: '01/01/2000', sinistres_saisis: [mat('20/07/2023')] },
        periodes: [ARRET],
        effet: null,
      },
      figures(null, null, amber(nonImpacte('Mat', '100%', '20/07/2023', '01/09/2023', '15/10/2023'))),
    ],
    [
      'cover ended before the window: 0 months, the whole window missing, and the loss of bonus',
      { corrections: { crm_declare: '0,76' }, periodes: [p('auto', '01/01/2015', '30/06/2020')], effet: '01/01/2024' },
      figures('0 mois', '36 mois', red(perte('CRM déclaré', '0,76', '30/06/2020', '01/01/2024', '42 mois et 2 j'))),
    ],
    [
      'cover ended inside the window: the loss of bonus',
      { corrections: { crm_declare: '0.76' }, periodes: [p('auto', '01/01/2020', '30/06/2021')], effet: '01/01/2024' },
      figures('6 mois', '30 mois', red(perte('CRM déclaré', '0,76', '30/06/2021', '01/01/2024', '30 mois et 2 j'))),
    ],
    [
      'an interruption under the threshold of the settings',
      { corrections: { crm_declare: '0.76' }, periodes: [p('auto', '01/01/2020', '30/06/2021')], effet: '01/01/2024', reglages: { interruptionMois: 31 } },
      figures('6 mois', '30 mois', null),
    ],
    [
      'no bonus to lose',
      { corrections: { crm_declare: '1.00' }, periodes: [p('auto', '01/01/2020', '30/06/2021')], effet: '01/01/2024' },
      figures('6 mois', '30 mois', null),
    ],
    [
      'an unreadable coefficient raises none of the three checks that read it',
      { corrections: { crm_declare: 'abc', date_permis: '15/06/2023' }, periodes: [p('auto', '01/01/2020', '30/06/2021')], effet: '01/01/2024' },
      figures('6 mois', '30 mois', null),
    ],
    [
      'too low for the licence age and for the claims: both, in order',
      { corrections: { crm_declare: '0.50', date_permis: '15/03/2014', sinistres_saisis: [mat('10/07/2022')] }, periodes: [ANNIV], effet: '01/09/2024' },
      figures(
        '36 mois',
        'Aucune',
        red(
          guard('CRM déclaré', '0,50', '15/03/2014', '10 ans pleins', '0,57'),
          certain('CRM déclaré', '0,50', '100% du 10/07/2022 (échéance du 01/09/2023)', '0,75'),
        ),
      ),
    ],
    [
      'a licence one year old',
      { corrections: { crm_declare: '0.85', date_permis: '15/06/2022' }, periodes: [], effet: '14/06/2024' },
      figures(null, null, red(guard('CRM déclaré', '0,85', '15/06/2022', '1 an plein', '0,95'))),
    ],
    [
      'a licence less than a year old',
      { corrections: { crm_declare: '0.95', date_permis: '01/03/2024' }, periodes: [], effet: '01/09/2024' },
      figures(null, null, red(guard('CRM déclaré', '0,95', '01/03/2024', '0 an plein', '1,00'))),
    ],
    [
      'the licence text quoted as stored',
      { corrections: { crm_declare: '0.85', date_permis: '15/6/22 ' }, periodes: [], effet: '14/06/2024' },
      figures(null, null, red(guard('CRM déclaré', '0,85', '15/6/22 ', '1 an plein', '0,95'))),
    ],
    [
      'a claim of the last two months before an anniversary counts at the next one',
      { corrections: { crm_declare: '0.57', date_permis: '15/03/2014', sinistres_saisis: [mat('10/07/2022')] }, periodes: [ANNIV], effet: '01/09/2024' },
      figures(
        '36 mois',
        'Aucune',
        red(certain('CRM déclaré', '0,57', '100% du 10/07/2022 (échéance du 01/09/2023)', '0,75')),
      ),
    ],
    [
      'a half-responsibility claim of the same year',
      {
        corrections: {
          crm_declare: '0.80',
          date_permis: '15/03/2014',
          sinistres_saisis: [mat('10/07/2022'), { type: 'Corporel', date: '10/08/2022', resp: '50%' }],
        },
        periodes: [ANNIV],
        effet: '01/09/2024',
      },
      figures(
        '36 mois',
        'Aucune',
        red(certain('CRM déclaré', '0,80', '100% du 10/07/2022 (échéance du 01/09/2023), 50% du 10/08/2022 (échéance du 01/09/2023)', '0,84')),
      ),
    ],
    [
      'a claim no period covers: assumed anniversary, amber',
      { corrections: { crm_declare: '0.60', date_permis: '15/03/2014', sinistres_saisis: [mat('10/05/2018')] }, periodes: [ANNIV], effet: '01/09/2024' },
      figures(
        '36 mois',
        'Aucune',
        amber(
          suppose(
            'CRM déclaré',
            '0,60',
            '100% du 10/05/2018 (échéance SUPPOSÉE au 15/03/2019, aucune période saisie ne couvre ce sinistre)',
            '0,76',
          ),
        ),
      ),
    ],
    [
      'a claim after the last anniversary counts nowhere yet',
      { corrections: { crm_declare: '0.60', date_permis: '15/03/2014', sinistres_saisis: [mat('10/07/2024')] }, periodes: [ANNIV], effet: '01/09/2024' },
      figures('36 mois', 'Aucune', null),
    ],
    [
      'withdrawn and non-engaging claims count for nothing',
      {
        corrections: {
          crm_declare: '0.60',
          date_permis: '15/03/2014',
          sinistres_saisis: [{ ...mat(''), retire: true }, mat('10/07/2022', '0%'), mat('10/07/2022', null), { type: 'Vol', date: '10/07/2022', resp: null }],
        },
        periodes: [ANNIV],
        effet: '01/09/2024',
      },
      figures('36 mois', 'Aucune', null),
    ],
    [
      'a claim covered by a motorcycle period counts for the car column',
      {
        corrections: { crm_declare: '0.60', date_permis: '15/03/2014', sinistres_saisis: [mat('10/07/2022')] },
        periodes: [{ ...ANNIV, type: 'moto' }],
        effet: '01/09/2024',
      },
      figures('36 mois', 'Aucune', red(certain('CRM déclaré', '0,60', '100% du 10/07/2022 (échéance du 01/09/2023)', '0,75'))),
    ],
    [
      'empty coefficient, a claim the stopped period never took into account',
      { corrections: { sinistres_saisis: [mat('20/07/2023')] }, periodes: [ARRET], effet: '01/01/2024' },
      figures('25 mois', '11 mois', amber(nonImpacte('Mat', '100%', '20/07/2023', '01/09/2023', '15/10/2023'))),
    ],
    [
      'legal path: back to 1.00 after two claim-free years, a declared 1,00 stands',
      { corrections: { crm_declare: '1,00', date_permis: '01/01/2019', sinistres_saisis: [mat('01/06/2019')] }, periodes: [LEGAL_RETOUR], effet: '01/01/2022' },
      figures('36 mois', 'Aucune', null),
    ],
    [
      'legal path: back to 1.00 after two claim-free years, below it is flagged',
      { corrections: { crm_declare: '0,95', date_permis: '01/01/2019', sinistres_saisis: [mat('01/06/2019')] }, periodes: [LEGAL_RETOUR], effet: '01/01/2022' },
      figures('36 mois', 'Aucune', red(certain('CRM déclaré', '0,95', '100% du 01/06/2019 (échéance du 01/10/2019)', '1,00'))),
    ],
    [
      'legal path: first claim forgiven after three years at 0.50, a declared 0,50 stands',
      { corrections: { crm_declare: '0,50', date_permis: '01/01/2000', sinistres_saisis: [mat('01/06/2016')] }, periodes: [LEGAL_PARDON], effet: '01/06/2017' },
      figures('36 mois', 'Aucune', null),
    ],
    [
      'legal path: first claim forgiven after three years at 0.50, below it is flagged',
      { corrections: { crm_declare: '0,45', date_permis: '01/01/2000', sinistres_saisis: [mat('01/06/2016')] }, periodes: [LEGAL_PARDON], effet: '01/06/2017' },
      figures(
        '36 mois',
        'Aucune',
        red(
          guard('CRM déclaré', '0,50 depuis 5 ans (noté 0,45)', '01/01/2000', '17 ans pleins', '0,50 depuis 4 ans (noté 0,46)'),
          certain('CRM déclaré', '0,50 depuis 5 ans (noté 0,45)', '100% du 01/06/2016 (échéance du 01/01/2017)', '0,50'),
        ),
      ),
    ],
    [
      'the moto keys are not read by the car column',
      { corrections: { crm_declare_moto: '0.50', date_permis_moto: '15/06/2022', date_permis_auto: '15/06/2022', crm_declare: '0.95' }, periodes: [], effet: '14/06/2024' },
      figures(null, null, null),
    ],
  ])('%s', (_, ligne, expected) => {
    expect(validationAuto(entrees(ligne, 36))).toEqual(expected)
  })

  it.each<[string, unknown, unknown]>([
    ['corrections that are not an object', 'abc', [ANNIV]],
    ['a list as corrections', [1, 2], [ANNIV]],
    ['a claim list that is not a list', { crm_declare: '0.60', date_permis: '15/03/2014', sinistres_saisis: { 0: mat('10/07/2022') } }, [ANNIV]],
    ['damaged claims and periods', { crm_declare: '0.60', date_permis: '15/03/2014', sinistres_saisis: [null, 3, 'x'] }, [null, 'x', ANNIV]],
  ])('damaged data gives no warning and keeps the figures: %s', (_, corrections, periodes) => {
    expect(validationAuto(entrees({ corrections, periodes, effet: '01/09/2024' }, 36))).toEqual(figures('36 mois', 'Aucune', null))
  })

  it('gives no figure for periods that are not a list', () => {
    expect(validationAuto(entrees({ corrections: {}, periodes: { a: ANNIV }, effet: '01/09/2024' }, 36))).toEqual(figures(null, null, null))
  })
})

describe('car column with the usage "Tous déplacements"', () => {
  const RAPPEL_7 = RAPPEL.replace('5 %', '7 %')
  const td = (corrections: object) => ({ usage_vehicule: 'Tous déplacements', ...corrections })
  // Licence 01/06/2015, effective 14/06/2024: 9 full years, 0,50 with 7 % a year, 0,60 with 5 %.
  const NEUF_ANS = { date_permis: '01/06/2015' }
  // A claim of 10/07/2022 on a period of anniversary 01/09, counted at 01/09/2023 (licence year 9).
  const avecSinistre = { date_permis: '15/03/2014', sinistres_saisis: [mat('10/07/2022')] }
  const periode = [p('auto', '01/09/2019', '31/08/2024', '01/09')]
  it.each<[string, object, object[], string, Vigil | null]>([
    ['0,50 after 9 years is coherent', td({ ...NEUF_ANS, crm_declare: '0.50' }), [], '14/06/2024', null],
    [
      'the same with the standard factors is not',
      { ...NEUF_ANS, crm_declare: '0.50', usage_vehicule: 'Privé' },
      [],
      '14/06/2024',
      red(guard('CRM déclaré', '0,50', '01/06/2015', '9 ans pleins', '0,60')),
    ],
    [
      'below 0,50 after 9 years is not',
      td({ ...NEUF_ANS, crm_declare: '0.49' }),
      [],
      '14/06/2024',
      red(guard('CRM déclaré', '0,50 depuis 1 an (noté 0,49)', '01/06/2015', '9 ans pleins', '0,50')),
    ],
    [
      'a claim raises by 20 %: 0,50 × 1,20 = 0,60',
      td({ ...avecSinistre, crm_declare: '0.57' }),
      periode,
      '01/09/2024',
      red(`CRM déclaré 0,57 incohérent : avec 100% du 10/07/2022 (échéance du 01/09/2023), le coefficient minimum atteignable est 0,60. ${RAPPEL_7}`),
    ],
    ['0,60 with that claim is coherent', td({ ...avecSinistre, crm_declare: '0.60' }), periode, '01/09/2024', null],
    [
      'a half claim raises by 10 %: 0,50 × 1,10 = 0,55',
      td({ date_permis: '15/03/2014', sinistres_saisis: [mat('10/07/2022', '50%')], crm_declare: '0.54' }),
      periode,
      '01/09/2024',
      red(`CRM déclaré 0,54 incohérent : avec 50% du 10/07/2022 (échéance du 01/09/2023), le coefficient minimum atteignable est 0,55. ${RAPPEL_7}`),
    ],
  ])('%s', (_, corrections, periodes, effet, vigil) => {
    expect(validationAuto(entrees({ corrections, periodes, effet }, 36)).vigil).toEqual(vigil)
  })
})

describe('moto column', () => {
  const none = figures(null, null, null)

  it.each<[string, Ligne, ResultatHistorique, ResultatHistorique]>([
    [
      'no effective date: all four figures missing',
      { corrections: {}, periodes: FRISE, effet: null },
      none,
      none,
    ],
    [
      'each history counts its own periods over the moto look-back',
      { corrections: {}, periodes: FRISE, effet: '01/01/2024' },
      figures('12 mois', '12 mois', null),
      figures('11 mois', '13 mois', null),
    ],
    [
      'only car periods: the moto history shows nothing',
      { corrections: {}, periodes: [p('auto', '01/01/2020', '01/01/2024')], effet: '01/01/2024' },
      figures('24 mois', 'Aucune', null),
      none,
    ],
    [
      'car cover ended before the window, default settings: loss of bonus on "CRM auto"',
      { corrections: { crm_declare: '0,76' }, periodes: [p('auto', '01/01/2015', '30/06/2021')], effet: '01/01/2024' },
      figures('0 mois', '24 mois', red(perte('CRM auto', '0,76', '30/06/2021', '01/01/2024', '30 mois et 2 j'))),
      none,
    ],
    [
      'the same with a 36-month look-back',
      { corrections: { crm_declare: '0,76' }, periodes: [p('auto', '01/01/2015', '30/06/2021')], effet: '01/01/2024', reglages: { riMois: 36 } },
      figures('6 mois', '30 mois', red(perte('CRM auto', '0,76', '30/06/2021', '01/01/2024', '30 mois et 2 j'))),
      none,
    ],
    [
      'motorcycle cover ended long ago, car cover up to date: loss of bonus on "CRM moto" only',
      {
        corrections: { crm_declare: '0.50', crm_declare_moto: '0.50' },
        periodes: [p('moto', '01/01/2018', '31/12/2020'), p('auto', '01/01/2018', '01/01/2024')],
        effet: '01/01/2024',
      },
      figures('24 mois', 'Aucune', null),
      figures('0 mois', '24 mois', red(perte('CRM moto', '0,50', '31/12/2020', '01/01/2024', '36 mois et 1 j'))),
    ],
    [
      'the car coefficient and licence under their moto labels',
      { corrections: { crm_declare: '0.85', date_permis_auto: '15/06/2022', date_permis: '01/01/1990' }, periodes: [], effet: '14/06/2024' },
      figures(null, null, red(guard('CRM auto', '0,85', '15/06/2022', '1 an plein', '0,95'))),
      none,
    ],
    [
      'the motorcycle coefficient with the motorcycle licence',
      { corrections: { crm_declare_moto: '0.85', date_permis_moto: '15/06/2022', date_permis_auto: '01/01/1990' }, periodes: [], effet: '14/06/2024' },
      none,
      figures(null, null, red(guard('CRM moto', '0,85', '15/06/2022', '1 an plein', '0,95'))),
    ],
    [
      'the car column licence key is not read here',
      { corrections: { crm_declare: '0.85', date_permis: '15/06/2022' }, periodes: [], effet: '14/06/2024' },
      none,
      none,
    ],
    [
      'motorcycle claims against motorcycle periods only',
      {
        corrections: { sinistres_saisis_moto: [mat('20/07/2023')], sinistres_saisis: [mat('20/07/2023')] },
        periodes: [{ ...ARRET, type: 'moto' }],
        effet: '01/01/2024',
      },
      none,
      figures('21 mois', '3 mois', amber(nonImpacte('Mat', '100%', '20/07/2023', '01/09/2023', '15/10/2023'))),
    ],
    [
      'a car claim covered only by a motorcycle period: assumed, amber, on "CRM auto"',
      {
        corrections: { crm_declare: '0.60', date_permis_auto: '15/03/2014', sinistres_saisis: [mat('10/07/2022')] },
        periodes: [{ ...ANNIV, type: 'moto' }],
        effet: '01/09/2024',
      },
      figures(
        null,
        null,
        amber(
          suppose(
            'CRM auto',
            '0,60',
            '100% du 10/07/2022 (échéance SUPPOSÉE au 15/03/2023, aucune période saisie ne couvre ce sinistre)',
            '0,76',
          ),
        ),
      ),
      figures('24 mois', 'Aucune', null),
    ],
    [
      'legal path on the motorcycle history',
      {
        corrections: { crm_declare_moto: '0,95', date_permis_moto: '01/01/2019', sinistres_saisis_moto: [mat('01/06/2019')] },
        periodes: [{ ...LEGAL_RETOUR, type: 'moto' }],
        effet: '01/01/2022',
      },
      none,
      figures('24 mois', 'Aucune', red(certain('CRM moto', '0,95', '100% du 01/06/2019 (échéance du 01/10/2019)', '1,00'))),
    ],
  ])('%s', (_, ligne, auto, moto) => {
    expect(validationMoto(entrees(ligne, 24))).toEqual({ auto, moto })
  })
})
