import { describe, expect, it } from 'vitest'
import { chiffresCouverture } from './chiffresCouverture'
import { calcTotalFrise, type FiltreType } from './coverage'
import { type Day } from './days'
import { parseDateFR } from './formats'
import type { Periode } from './lignesSaisies'

const p = (debut: string, fin: string, type = 'auto') => ({ type, debut, fin, indicatif: '', echeance: '', immat: '' })
const E = parseDateFR('01/09/2024') as Day

function chiffres(periodes: Periode[], riMois: unknown, effet: Day | null = E, filtre: FiltreType = null) {
  const couverture = calcTotalFrise(periodes, effet, filtre, riMois as number, 15)
  const c = chiffresCouverture(couverture, periodes, effet, filtre, riMois as number)
  return [c.mois, c.manquants, c.affiches, c.finale?.mois ?? null]
}

describe('chiffresCouverture', () => {
  it.each<[string, Periode[], unknown, Day | null, FiltreType, unknown[]]>([
    ['a full window', [p('01/09/2019', '01/09/2024')], 36, E, null, [36, 0, true, 0]],
    ['a cover inside the window', [p('01/09/2021', '01/03/2024')], 36, E, null, [30, 6, true, 6]],
    ['a cover that ended before the window', [p('01/01/2018', '31/12/2020')], 36, E, null, [0, 36, true, 44]],
    ['the same over a 24-month window', [p('01/01/2018', '31/12/2020')], 24, E, null, [0, 24, true, 44]],
    ['periods of the other kind only', [p('01/01/2018', '31/12/2020', 'auto')], 24, E, 'moto', [0, 24, false, null]],
    ['no period', [], 36, E, null, [0, 36, false, null]],
    ['no effective date', [p('01/09/2019', '01/09/2024')], 36, null, null, [0, 36, false, null]],
    ['a window length that is a text', [p('01/01/2018', '31/12/2020')], '36', E, null, [0, 0, false, 44]],
    ['a window length that is a big integer', [p('01/01/2018', '31/12/2020')], 36n, E, null, [0, 0, false, 44]],
    ['a window of no month', [p('01/01/2018', '31/12/2020')], 0, E, null, [0, 0, false, 44]],
  ])('%s', (_, periodes, riMois, effet, filtre, attendu) => {
    expect(chiffres(periodes, riMois, effet, filtre)).toEqual(attendu)
  })
})
