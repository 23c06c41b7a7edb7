import type { Day } from '../domain/days'
import { parseDateFR } from '../domain/formats'

// For tests: the day a French date (dd/mm/yyyy) names; a date that does not read is a fault in the test.
export function d(text: string): Day {
  const day = parseDateFR(text)
  if (day === null) throw new Error(`bad test date ${text}`)
  return day
}
