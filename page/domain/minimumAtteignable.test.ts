import { describe, expect, it } from 'vitest'
import { parseDateFR } from './formats'
import { minimumAuto, minimumMoto, texteMinimum } from './minimumAtteignable'
import { correctionsLues } from './correctionsLues'
import { periodesLues } from './lignesSaisies'
import type { EntreesValidation } from './validation'

// The corrections and periods as stored, read at the door.
const entrees = (corrections: object, periodes: object[] = [], effet = '14/06/2024'): EntreesValidation => ({
  corrections: correctionsLues(corrections),
  periodes: periodesLues(periodes),
  dateEffet: parseDateFR(effet),
  riMois: 36,
  interruptionMois: 24,
  reliquatJours: 15,
})
const p = (type: string, debut: string, fin: string, echeance: string) => ({ type, debut, fin, echeance, indicatif: '', immat: '' })

describe('the lowest coefficient reachable, whatever the declared one', () => {
  it.each<[string, object, object[], number | null]>([
    ['1 full year of licence', { date_permis: '15/06/2022' }, [], 0.95],
    ['the same with a declared coefficient above it', { date_permis: '15/06/2022', crm_declare: '1.00' }, [], 0.95],
    ['10 full years', { date_permis: '01/01/2014' }, [], 0.57],
    ['no licence date', { crm_declare: '0.50' }, [], null],
    ['an unreadable licence date', { date_permis: '31/02/2020' }, [], null],
    ['a licence after the effective date', { date_permis: '01/01/2025' }, [], null],
    [
      'a responsible claim at its anniversary',
      { date_permis: '15/03/2014', sinistres_saisis: [{ type: 'Matériel', date: '10/07/2022', resp: '100%' }] },
      [p('auto', '01/09/2019', '31/08/2024', '01/09')],
      0.75,
    ],
  ])('%s', (_cas, corrections, periodes, attendu) => {
    const e = periodes.length > 0 ? entrees(corrections, periodes, '01/09/2024') : entrees(corrections)
    expect(minimumAuto(e)?.minCrm ?? null).toBe(attendu)
    expect(minimumAuto(e)?.siPrisEnCompte ?? null).toBeNull()
  })

  it('gives each moto history its own licence and claims', () => {
    expect(minimumMoto(entrees({ date_permis_auto: '01/01/2014', date_permis_moto: '15/06/2022' }))).toEqual({
      auto: { minCrm: 0.57, siPrisEnCompte: null },
      moto: { minCrm: 0.95, siPrisEnCompte: null },
    })
  })

  it('gives nothing without an effective date', () => {
    expect(minimumAuto({ ...entrees({ date_permis: '15/06/2022' }), dateEffet: null })).toBeNull()
  })
})

describe('the factors of the car usage', () => {
  // 9 claim-free years reach 0.50 with the "Tous déplacements" factors, 13 with the standard ones.
  it.each<[string, string | undefined, number]>([
    ['9 years, "Tous déplacements"', 'Tous déplacements', 0.5],
    ['9 years, "Privé"', 'Privé', 0.6],
    ['9 years, no usage', undefined, 0.6],
    ['9 years, "Professionnel"', 'Professionnel', 0.6],
  ])('%s', (_cas, usage, attendu) => {
    const corrections = { date_permis: '01/06/2015', ...(usage ? { usage_vehicule: usage } : {}) }
    expect(minimumAuto(entrees(corrections))?.minCrm).toBe(attendu)
  })

  it('raises a claim by 20 % with "Tous déplacements"', () => {
    const corrections = {
      date_permis: '15/03/2014',
      usage_vehicule: 'Tous déplacements',
      sinistres_saisis: [{ type: 'Matériel', date: '10/07/2022', resp: '100%' }],
    }
    // Counted in year 10: standard 0.60 × 1.25 = 0.75 (see above); "Tous déplacements" 0.50 × 1.20 = 0.60.
    expect(minimumAuto(entrees(corrections, [p('auto', '01/09/2019', '31/08/2024', '01/09')], '01/09/2024'))?.minCrm).toBe(0.6)
  })

  it('takes the standard factors for the moto column whatever the car usage', () => {
    const corrections = { date_permis_auto: '01/06/2015', date_permis_moto: '01/06/2015', usage_vehicule: 'Tous déplacements' }
    expect(minimumMoto(entrees(corrections))).toEqual({
      auto: { minCrm: 0.6, siPrisEnCompte: null },
      moto: { minCrm: 0.6, siPrisEnCompte: null },
    })
  })
})

describe('the minimum line', () => {
  it('gives the higher minimum should a claim no period covers be counted', () => {
    const corrections = { date_permis: '01/06/2014', sinistres_saisis: [{ type: 'Matériel', date: '10/10/2023', resp: '100%' }] }
    const m = minimumAuto(entrees(corrections, [p('auto', '01/06/2019', '31/05/2023', '01/06')]))
    expect(m?.minCrm).toBe(0.57)
    expect(texteMinimum(m)).toBe('0,57 — 0,75 si le sinistre du 10/10/2023 est pris en compte')
  })

  it.each<[string, Parameters<typeof texteMinimum>[0], string]>([
    ['nothing', null, '—'],
    ['a plain minimum', { minCrm: 0.68, siPrisEnCompte: null }, '0,68'],
    ['below the floor', { minCrm: 0.48, siPrisEnCompte: null }, '0,50 depuis 2 ans (noté 0,48)'],
    [
      'two claims',
      { minCrm: 0.5, siPrisEnCompte: { minCrm: 0.7, dates: [parseDateFR('01/02/2020') ?? 0, parseDateFR('03/04/2021') ?? 0] } },
      '0,50 — 0,70 si les sinistres du 01/02/2020 et du 03/04/2021 sont pris en compte',
    ],
  ])('%s', (_cas, m, attendu) => {
    expect(texteMinimum(m)).toBe(attendu)
  })
})
