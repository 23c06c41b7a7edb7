import { describe, expect, it } from 'vitest'
import { calcTotalFrise } from './coverage'
import { interruptionFinaleHistorique } from './finalInterruption'
import { formatDateFR } from './formats'
import { periodesLues } from './lignesSaisies'
import { d } from '../test/jours'

const p = (type: string, debut: string, fin: string) => ({ type, debut, fin, echeance: '', indicatif: '', immat: '' })

type Case = [string, unknown[], string | null, 'auto' | 'moto' | null, string | null]

// Result written "debut–fin mois/jours" to keep the table readable.
const text = (r: ReturnType<typeof interruptionFinaleHistorique>) =>
  r === null ? null : `${formatDateFR(r.debut)}–${formatDateFR(r.fin)} ${r.mois}/${r.jours}`

describe('interruptionFinaleHistorique', () => {
  it.each<Case>([
    ['last period ended long before any window', [p('auto', '01/01/2015', '30/06/2021')], '01/01/2024', null, '30/06/2021–01/01/2024 30/2'],
    [
      'the latest end wins, whatever the list order',
      [p('auto', '01/01/2022', '31/12/2022'), p('auto', '01/01/2015', '30/06/2021')],
      '01/01/2024',
      null,
      '31/12/2022–01/01/2024 12/1',
    ],
    ['cover reaching the effective date: length 0', [p('auto', '01/01/2020', '31/12/2026')], '01/01/2024', null, '01/01/2024–01/01/2024 0/0'],
    ['cover ending on the effective date: length 0', [p('auto', '01/01/2020', '01/01/2024')], '01/01/2024', null, '01/01/2024–01/01/2024 0/0'],
    ['ending the day before: one day', [p('auto', '01/01/2020', '31/12/2023')], '01/01/2024', null, '31/12/2023–01/01/2024 0/1'],
    [
      'a period starting on or after the effective date holds no cover before it',
      [p('auto', '01/01/2015', '30/06/2021'), p('auto', '01/01/2024', '31/12/2024'), p('auto', '05/01/2024', '31/12/2024')],
      '01/01/2024',
      null,
      '30/06/2021–01/01/2024 30/2',
    ],
    ['only periods after the effective date: nothing', [p('auto', '02/01/2024', '31/12/2024')], '01/01/2024', null, null],
    [
      'the filter keeps its own type only',
      [p('moto', '01/01/2022', '31/12/2023'), p('auto', '01/01/2015', '30/06/2021')],
      '01/01/2024',
      'auto',
      '30/06/2021–01/01/2024 30/2',
    ],
    ['no period of the filtered type: nothing', [p('auto', '01/01/2022', '31/12/2023')], '01/01/2024', 'moto', null],
    [
      'no filter counts both types',
      [p('moto', '01/01/2022', '31/12/2023'), p('auto', '01/01/2015', '30/06/2021')],
      '01/01/2024',
      null,
      '31/12/2023–01/01/2024 0/1',
    ],
    [
      'unreadable, reversed, empty and non-record entries are skipped',
      [null, 'x', 7, p('auto', '31/02/2023', '01/12/2023'), p('auto', '01/12/2023', '01/06/2023'), p('auto', '', ''), p('auto', '01/01/2019', '15/03/2021')],
      '01/01/2024',
      null,
      '15/03/2021–01/01/2024 33/17',
    ],
    ['nothing readable: nothing', [p('auto', 'abc', ''), {}], '01/01/2024', null, null],
    ['empty list: nothing', [], '01/01/2024', null, null],
    ['no effective date: nothing', [p('auto', '01/01/2015', '30/06/2021')], null, null, null],
    // months as diffMoisJours counts them: clamped to the end of February
    ['end of a long month to the end of February', [p('auto', '01/01/2023', '31/01/2024')], '29/02/2024', null, '31/01/2024–29/02/2024 1/0'],
  ])('%s', (_, periodes, effet, filtre, expected) => {
    expect(text(interruptionFinaleHistorique(periodesLues(periodes), effet === null ? null : d(effet), filtre))).toBe(expected)
  })

  it('gives nothing for a list that is not a list', () => {
    expect(interruptionFinaleHistorique(periodesLues({}), d('01/01/2024'), null)).toBeNull()
    expect(interruptionFinaleHistorique(periodesLues(null), d('01/01/2024'), null)).toBeNull()
  })

  it.each([
    ['auto', 36],
    ['moto', 24],
    [null, 36],
    [null, 12],
  ] as const)('matches the last gap of the window total when cover reaches the window (%s, %d months)', (filtre, months) => {
    const periodes = [
      p('auto', '01/01/2020', '31/12/2021'),
      p('auto', '01/01/2022', '31/12/2022'),
      p('moto', '15/02/2023', '30/09/2023'),
      p('auto', '01/03/2023', '10/11/2023'),
    ]
    const effet = d('01/01/2024')
    const total = calcTotalFrise(periodes, effet, filtre, months)
    const last = total.gaps.find((g) => g.fin === effet)
    const r = interruptionFinaleHistorique(periodes, effet, filtre)
    expect(last).toBeDefined()
    expect(r && { debut: r.debut, fin: r.fin }).toEqual(last)
  })
})
