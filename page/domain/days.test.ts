import { describe, expect, it } from 'vitest'
import { completeYears, dayFromIso, dayFromYMD, dayOfInstant, dayToIso, localMidnight, ymdOfDay } from './days'

describe('civil days', () => {
  it('agree with the UTC calendar of the platform over four centuries', () => {
    const wrong: number[] = []
    for (let day = dayFromYMD(1900, 1, 1); day <= dayFromYMD(2300, 12, 31); day += 1) {
      const { y, m, d } = ymdOfDay(day)
      if (dayFromYMD(y, m, d) !== day || Date.UTC(y, m - 1, d) !== day * 86_400_000) wrong.push(day)
    }
    expect(wrong).toEqual([])
  })

  it.each([
    [[1970, 1, 1], 0],
    [[2024, 2, 29], 19782],
    [[2024, 3, 1], 19783],
    [[1900, 3, 1], -25508],
  ])('number %j as %d', ([y, m, d], expected) => {
    expect(dayFromYMD(y, m, d)).toBe(expected)
  })

  it('rolls a day past the end of the month over into the next month', () => {
    expect(dayFromYMD(2024, 2, 31)).toBe(dayFromYMD(2024, 3, 2))
    expect(dayFromYMD(2023, 2, 31)).toBe(dayFromYMD(2023, 3, 3))
    expect(dayFromYMD(2024, 13, 1)).toBe(dayFromYMD(2025, 1, 1))
    expect(dayFromYMD(2024, 0, 31)).toBe(dayFromYMD(2023, 12, 31))
  })

  it('count consecutive days across daylight-saving changes as one day apart', () => {
    for (const [y, m, d] of [
      [2024, 10, 27],
      [2024, 3, 31],
      [2024, 9, 8],
      [2024, 4, 7],
    ]) {
      expect(dayFromYMD(y, m, d) - dayFromYMD(y, m, d - 1)).toBe(1)
    }
  })
})

describe('completeYears', () => {
  it.each([
    [[2020, 2, 29], [2021, 2, 28], 0],
    [[2020, 2, 29], [2021, 3, 1], 1],
    [[2022, 6, 15], [2024, 6, 14], 1],
    [[2022, 6, 15], [2024, 6, 15], 2],
    [[2024, 1, 1], [2020, 1, 1], 0],
  ])('from %j to %j is %d', (a, b, expected) => {
    expect(completeYears(dayFromYMD(a[0], a[1], a[2]), dayFromYMD(b[0], b[1], b[2]))).toBe(expected)
  })

  it('is 0 without two days', () => {
    expect(completeYears(null, dayFromYMD(2024, 1, 1))).toBe(0)
  })
})

// These depend on the machine's time zone: the suite runs them under Europe/Paris and under
// America/Santiago, where clocks jump at midnight (08/09/2024 starts at 01:00).
describe('instants of local days', () => {
  it.each([
    [2024, 9, 8],
    [2024, 4, 7],
    [2024, 4, 6],
    [2024, 3, 31],
    [2024, 10, 27],
    [2024, 1, 1],
    [1950, 6, 15],
  ])('%d-%d-%d goes to its local start instant and back', (y, m, d) => {
    const day = dayFromYMD(y, m, d)
    const instant = localMidnight(day)
    expect(instant.getDate()).toBe(d)
    expect(instant.getMonth()).toBe(m - 1)
    expect(instant.getFullYear()).toBe(y)
    expect(dayOfInstant(instant)).toBe(day)
    expect(dayFromIso(dayToIso(day))).toBe(day)
  })

  it('takes any instant of a day as that day', () => {
    expect(dayOfInstant(new Date(2024, 8, 8, 23, 59))).toBe(dayFromYMD(2024, 9, 8))
    expect(dayOfInstant(new Date(2024, 3, 6, 23, 30))).toBe(dayFromYMD(2024, 4, 6))
  })

  it('gives nothing for what is not an instant', () => {
    expect(dayOfInstant(new Date('x'))).toBeNull()
    expect(dayOfInstant('2024-01-01')).toBeNull()
    expect(dayFromIso('not a date')).toBeNull()
    expect(dayFromIso(null)).toBeNull()
    expect(dayFromIso('')).toBeNull()
  })
})
