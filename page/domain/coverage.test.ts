import { describe, expect, it } from 'vitest'
import {
  addMois,
  calcMoisPleins,
  calcMoisPleinsDetail,
  calcTotalFrise,
  debutFenetre,
  diffMoisJours,
  dureeEcart,
  durationYMD,
  formatGapDur,
  interruptionFinale,
  moisReliquat,
} from './coverage'
import { type Day } from './days'
import { formatDateFR, parseDateFR } from './formats'
import { periodesLues } from './lignesSaisies'
import { d } from '../test/jours'

const gapTexts = (gaps: { debut: Day; fin: Day }[]) => gaps.map((g) => `${formatDateFR(g.debut)}–${formatDateFR(g.fin)}`)

describe('moisReliquat', () => {
  it.each([
    [14, 15, 0],
    [15, 15, 1],
    [44, 15, 1],
    [45, 15, 2],
    [74, 15, 2],
    [75, 15, 3],
    [29, 30, 0],
    [30, 30, 1],
    [1, 1, 1],
    [30, 1, 1],
    [31, 1, 2],
    [0, 1, 0],
  ])('%d days with threshold %d give %d', (days, r, expected) => {
    expect(moisReliquat(days, r)).toBe(expected)
  })

  it('falls back to 15 days for a threshold outside 1 to 30', () => {
    expect(moisReliquat(14, 0)).toBe(0)
    expect(moisReliquat(15, 31)).toBe(1)
    expect(moisReliquat(15, Number.NaN)).toBe(1)
  })
})

describe('calcMoisPleinsDetail', () => {
  it.each([
    ['01/01/2024', '31/12/2024', 15, { mois: 12, pleins: 11, joursR: 30 }],
    ['01/01/2024', '01/01/2025', 15, { mois: 12, pleins: 12, joursR: 0 }],
    ['01/01/2024', '15/01/2024', 15, { mois: 0, pleins: 0, joursR: 14 }],
    ['01/01/2024', '16/01/2024', 15, { mois: 1, pleins: 0, joursR: 15 }],
    ['01/01/2024', '30/01/2024', 30, { mois: 0, pleins: 0, joursR: 29 }],
    ['01/01/2024', '31/01/2024', 30, { mois: 1, pleins: 0, joursR: 30 }],
    ['01/01/2024', '02/01/2024', 1, { mois: 1, pleins: 0, joursR: 1 }],
    ['01/01/2024', '01/02/2024', 1, { mois: 1, pleins: 1, joursR: 0 }],
    ['31/01/2024', '29/02/2024', 15, { mois: 1, pleins: 0, joursR: 29 }],
    // the anchor 31/02 rolls over to 02/03, after the end: no remaining days
    ['31/01/2024', '01/03/2024', 15, { mois: 1, pleins: 1, joursR: 0 }],
    ['31/01/2023', '02/03/2023', 15, { mois: 1, pleins: 1, joursR: 0 }],
    ['31/01/2023', '04/03/2023', 15, { mois: 1, pleins: 1, joursR: 1 }],
    // whole calendar days across daylight-saving changes
    ['27/10/2024', '28/10/2024', 1, { mois: 1, pleins: 0, joursR: 1 }],
    ['07/09/2024', '08/09/2024', 1, { mois: 1, pleins: 0, joursR: 1 }],
    ['15/03/2024', '15/04/2024', 15, { mois: 1, pleins: 1, joursR: 0 }],
    // month ends and 29 February: the anchor keeps the start's day of month or rolls over
    ['29/02/2024', '28/02/2025', 15, { mois: 12, pleins: 11, joursR: 30 }],
    ['29/02/2024', '01/03/2025', 15, { mois: 12, pleins: 12, joursR: 0 }],
    ['30/01/2023', '01/03/2023', 15, { mois: 1, pleins: 1, joursR: 0 }],
    ['31/03/2024', '30/04/2024', 15, { mois: 1, pleins: 0, joursR: 30 }],
    ['31/12/2023', '31/01/2024', 15, { mois: 1, pleins: 1, joursR: 0 }],
  ])('%s to %s (R=%d)', (s, e, r, expected) => {
    expect(calcMoisPleinsDetail(d(s), d(e), r)).toEqual(expected)
    expect(calcMoisPleins(d(s), d(e), r)).toBe(expected.mois)
  })

  it.each([
    ['01/01/2024', '01/01/2024'],
    ['02/01/2024', '01/01/2024'],
  ])('counts nothing from %s to %s', (s, e) => {
    expect(calcMoisPleinsDetail(d(s), d(e))).toEqual({ mois: 0, pleins: 0, joursR: 0 })
    expect(calcMoisPleins(d(s), d(e))).toBe(0)
  })

  it('counts nothing without two days', () => {
    expect(calcMoisPleins(null, d('01/01/2024'))).toBe(0)
    expect(calcMoisPleinsDetail(d('01/01/2024'), undefined)).toEqual({ mois: 0, pleins: 0, joursR: 0 })
  })
})

describe('durationYMD', () => {
  it.each([
    ['01/01/2024', '31/12/2024', '11 mois, 30 j'],
    ['01/01/2024', '01/01/2025', '1 an'],
    ['31/01/2024', '29/02/2024', '29 j'],
    ['31/01/2023', '01/03/2023', '1 mois'],
    ['01/01/2022', '05/03/2024', '2 ans, 2 mois, 4 j'],
    ['15/12/2023', '10/01/2024', '26 j'],
    ['05/03/2024', '05/03/2024', '< 1 j'],
    ['31/03/2024', '30/04/2024', '30 j'],
    ['29/02/2024', '28/02/2025', '11 mois, 30 j'],
    ['29/02/2024', '01/03/2025', '1 an'],
    ['31/12/2023', '01/01/2024', '1 j'],
  ])('%s to %s is %j', (s, e, expected) => {
    expect(durationYMD(d(s), d(e))).toBe(expected)
  })
})

describe('formatGapDur', () => {
  it.each([
    [0, '0j'],
    [29, '29j'],
    [30, '1m'],
    [31, '1m 1j'],
    [60, '2m'],
    [366, '12m 6j'],
  ])('%d days is %j', (n, expected) => {
    const start = d('01/01/2024')
    expect(formatGapDur(start, start + n)).toBe(expected)
  })
})

describe('addMois and diffMoisJours', () => {
  it.each([
    ['31/01/2024', 1, '29/02/2024'],
    ['29/02/2024', 12, '28/02/2025'],
    ['31/03/2024', -1, '29/02/2024'],
    ['15/11/2023', 3, '15/02/2024'],
    ['31/12/2024', -24, '31/12/2022'],
    ['01/09/2022', -2, '01/07/2022'],
    ['30/04/2023', -2, '28/02/2023'],
  ])('%s %+d months is %s', (s, n, expected) => {
    expect(formatDateFR(addMois(d(s), n))).toBe(expected)
  })

  it.each([
    ['31/01/2024', '29/02/2024', { mois: 1, jours: 0 }],
    ['30/06/2021', '01/01/2024', { mois: 30, jours: 2 }],
    ['15/01/2024', '14/02/2024', { mois: 0, jours: 30 }],
    ['01/01/2024', '01/01/2024', { mois: 0, jours: 0 }],
    ['02/01/2024', '01/01/2024', { mois: 0, jours: 0 }],
  ])('diffMoisJours %s to %s', (s, e, expected) => {
    expect(diffMoisJours(d(s), d(e))).toEqual(expected)
  })
})

describe('debutFenetre', () => {
  it.each([
    ['29/02/2024', 36, '01/03/2021'],
    ['31/08/2024', 18, '03/03/2023'],
    ['31/05/2024', 3, '02/03/2024'],
    ['01/01/2024', 36, '01/01/2021'],
    ['01/01/2024', 24, '01/01/2022'],
  ])('window of %s back %d months starts %s', (e, n, expected) => {
    expect(formatDateFR(debutFenetre(d(e), n))).toBe(expected)
  })
})

describe('calcTotalFrise', () => {
  const threePeriods = [
    { type: 'auto', debut: '01/01/2020', fin: '31/12/2021' },
    { type: 'auto', debut: '01/01/2022', fin: '31/12/2022' },
    { type: 'moto', debut: '15/02/2023', fin: '31/12/2023' },
  ]
  const effet = d('01/01/2024')

  it.each([
    [null, 36, { total: 35, pleins: 33, joursR: 46 }, ['31/12/2022–15/02/2023', '31/12/2023–01/01/2024']],
    ['auto', 36, { total: 24, pleins: 23, joursR: 30 }, ['31/12/2022–01/01/2024']],
    ['moto', 24, { total: 11, pleins: 10, joursR: 16 }, ['01/01/2022–15/02/2023', '31/12/2023–01/01/2024']],
  ] as const)('three periods, filter %s, %d months', (filtre, n, totals, gaps) => {
    const result = calcTotalFrise(periodesLues(threePeriods), effet, filtre, n, 15)
    expect({ total: result.total, pleins: result.pleins, joursR: result.joursR }).toEqual(totals)
    expect(gapTexts(result.gaps)).toEqual(gaps)
  })

  it('writes the gaps of the three periods as short durations', () => {
    const { gaps } = calcTotalFrise(periodesLues(threePeriods), effet, null, 36)
    expect(gaps.map((g) => formatGapDur(g.debut, g.fin))).toEqual(['1m 16j', '1j'])
    const auto = calcTotalFrise(periodesLues(threePeriods), effet, 'auto', 36)
    expect(formatGapDur(auto.gaps[0].debut, auto.gaps[0].fin)).toBe('12m 6j')
    const moto = calcTotalFrise(periodesLues(threePeriods), effet, 'moto', 24)
    expect(formatGapDur(moto.gaps[0].debut, moto.gaps[0].fin)).toBe('13m 20j')
  })

  it.each([
    ['01/01/2024', 36, 0, []],
    ['31/12/2023', 35, 30, ['31/12/2023–01/01/2024']],
  ])('one period ending %s counts 36 months (%d full, %d days)', (fin, pleins, joursR, gaps) => {
    const result = calcTotalFrise(periodesLues([{ type: 'auto', debut: '01/01/2020', fin }]), effet, null, 36)
    expect(result).toMatchObject({ total: 36, pleins, joursR })
    expect(gapTexts(result.gaps)).toEqual(gaps)
  })

  // The window start keeps E's day of month and rolls over (29/02/2021 is 01/03/2021, 31/02/2023 is
  // 03/03/2023); clamping it to the month's end would count one more full month.
  it.each([
    ['29/02/2024', 36, '01/01/2020', { total: 36, pleins: 35, joursR: 28 }, []],
    ['29/02/2024', 36, '01/06/2021', { total: 33, pleins: 32, joursR: 28 }, ['01/03/2021–01/06/2021']],
    ['31/08/2024', 18, '01/01/2020', { total: 18, pleins: 17, joursR: 28 }, []],
    ['31/08/2024', 18, '01/04/2023', { total: 17, pleins: 16, joursR: 30 }, ['03/03/2023–01/04/2023']],
  ])('window ending %s, %d months, one period from %s to the effective date', (e, n, debut, totals, gaps) => {
    const result = calcTotalFrise(periodesLues([{ type: 'auto', debut, fin: e }]), d(e), null, n, 15)
    expect({ total: result.total, pleins: result.pleins, joursR: result.joursR }).toEqual(totals)
    expect(gapTexts(result.gaps)).toEqual(gaps)
  })

  it('sums the remaining days of all blocks before applying the threshold', () => {
    const periodes = [
      { type: 'auto', debut: '01/01/2021', fin: '11/03/2021' },
      { type: 'auto', debut: '01/06/2021', fin: '11/08/2021' },
    ]
    const result = calcTotalFrise(periodesLues(periodes), effet, null, 36, 15)
    expect(result).toMatchObject({ pleins: 4, joursR: 20, total: 5 })
  })

  it('reads the threshold at each call', () => {
    const periodes = [{ type: 'auto', debut: '01/01/2023', fin: '20/03/2023' }]
    expect(calcTotalFrise(periodesLues(periodes), effet, null, 36, 15).total).toBe(3)
    expect(calcTotalFrise(periodesLues(periodes), effet, null, 36, 20).total).toBe(2)
  })

  it('joins periods one day apart across a daylight-saving change', () => {
    const periodes = [
      { type: 'auto', debut: '01/01/2023', fin: '27/10/2024' },
      { type: 'auto', debut: '28/10/2024', fin: '31/12/2024' },
      { type: 'auto', debut: '01/01/2025', fin: '07/09/2025' },
      { type: 'auto', debut: '08/09/2025', fin: '01/01/2026' },
    ]
    const result = calcTotalFrise(periodesLues(periodes), d('01/01/2026'), null, 36)
    expect(result.gaps).toEqual([])
    expect(result).toMatchObject({ pleins: 36, joursR: 0, total: 36 })
  })

  it('opens a new block two days after the end of the previous one', () => {
    const periodes = [
      { type: 'auto', debut: '01/01/2021', fin: '30/06/2023' },
      { type: 'auto', debut: '02/07/2023', fin: '01/01/2024' },
    ]
    expect(gapTexts(calcTotalFrise(periodesLues(periodes), effet, null, 36).gaps)).toEqual(['30/06/2023–02/07/2023'])
  })

  it('skips unreadable, empty, reversed and out-of-window periods', () => {
    const periodes = [
      { type: 'auto', debut: '', fin: '31/12/2023' },
      { type: 'auto', debut: 'hier', fin: '31/12/2023' },
      { type: 'auto', debut: '31/12/2023', fin: '01/06/2023' },
      { type: 'auto', debut: '01/01/2015', fin: '31/12/2020' },
      { type: 'auto', debut: '02/01/2024', fin: '31/12/2024' },
      null,
      'x',
    ]
    expect(calcTotalFrise(periodesLues(periodes), effet, null, 36)).toEqual({ total: 0, pleins: 0, joursR: 0, gaps: [] })
    expect(calcTotalFrise([], effet, null, 36)).toEqual({ total: 0, pleins: 0, joursR: 0, gaps: [] })
    expect(calcTotalFrise(periodesLues(null), effet, null, 36)).toEqual({ total: 0, pleins: 0, joursR: 0, gaps: [] })
    expect(calcTotalFrise(periodesLues(periodes), null, null, 36)).toEqual({ total: 0, pleins: 0, joursR: 0, gaps: [] })
  })

  it('keeps list order for spans starting on the same day and merges overlaps', () => {
    const periodes = [
      { type: 'auto', debut: '01/06/2022', fin: '31/12/2022' },
      { type: 'auto', debut: '01/01/2021', fin: '30/06/2021' },
      { type: 'auto', debut: '01/01/2021', fin: '31/08/2022' },
    ]
    const result = calcTotalFrise(periodesLues(periodes), effet, null, 36)
    expect(gapTexts(result.gaps)).toEqual(['31/12/2022–01/01/2024'])
    expect(result).toMatchObject({ pleins: 23, joursR: 30, total: 24 })
  })
})

describe('interruptionFinale', () => {
  const effet = d('01/01/2024')
  const { gaps } = calcTotalFrise(periodesLues([{ type: 'auto', debut: '01/01/2020', fin: '30/06/2021' }]), effet, null, 36)

  it.each([
    [24, true],
    [30, true],
    [31, false],
  ])('gap 30/06/2021–01/01/2024 with threshold %d: %s', (n, expected) => {
    const gap = interruptionFinale(gaps, effet, n)
    expect(gap !== null).toBe(expected)
    if (gap) expect(gapTexts([gap])).toEqual(['30/06/2021–01/01/2024'])
  })

  // "Longer than N months" is strict, and the N months are added with the month-end clamping.
  it.each([
    ['01/01/2022', '01/01/2024', 24, false],
    ['01/01/2022', '01/01/2024', 23, true],
    ['31/08/2021', '01/03/2022', 6, true],
    ['31/08/2021', '28/02/2022', 6, false],
  ])('gap %s–%s with threshold %d: %s', (debut, fin, n, expected) => {
    const gap = { debut: d(debut), fin: d(fin) }
    expect(interruptionFinale([gap], d(fin), n)).toBe(expected ? gap : null)
  })

  it('gives none without a gap ending on the effective date', () => {
    expect(interruptionFinale([{ debut: d('01/01/2020'), fin: d('01/01/2023') }], effet, 1)).toBeNull()
    expect(interruptionFinale([], effet, 1)).toBeNull()
    expect(interruptionFinale(null, effet, 1)).toBeNull()
  })
})

describe('dureeEcart: a gap written in the words of the warnings', () => {
  const j = (t: string) => parseDateFR(t)
  it.each<[string, string, string]>([
    ['30/06/2021', '01/01/2024', '30 mois et 2 j'],
    ['31/12/2019', '01/01/2024', '48 mois et 1 j'],
    ['01/01/2022', '01/03/2022', '2 mois'],
    ['31/12/2023', '01/01/2024', '1 j'],
    ['31/12/2022', '15/02/2023', '1 mois et 15 j'],
  ])('%s → %s: %s', (debut, fin, attendu) => {
    expect(dureeEcart(j(debut), j(fin))).toBe(attendu)
  })

  it('writes nothing without two days', () => {
    expect(dureeEcart(null, j('01/01/2024'))).toBe('')
  })
})
