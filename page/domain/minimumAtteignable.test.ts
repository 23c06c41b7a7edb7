import { describe, expect, it } from 'vitest'
import { parseDateFR } from './formats'
import { minimumAuto, minimumMoto } from './minimumAtteignable'
import type { EntreesValidation } from './validation'

const entrees = (corrections: object, periodes: object[] = [], effet = '14/06/2024'): EntreesValidation => ({
  corrections,
  periodes,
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
    expect(minimumAuto(e)).toBe(attendu)
  })

  it('gives each moto history its own licence and claims', () => {
    expect(minimumMoto(entrees({ date_permis_auto: '01/01/2014', date_permis_moto: '15/06/2022' }))).toEqual({
      auto: 0.57,
      moto: 0.95,
    })
  })

  it('gives nothing without an effective date', () => {
    expect(minimumAuto({ ...entrees({ date_permis: '15/06/2022' }), dateEffet: null })).toBeNull()
  })
})
