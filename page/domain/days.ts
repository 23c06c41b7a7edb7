// Civil days: a calendar date with no time of day.
//
// A `Day` is the whole number of days since 01/01/1970 in the proleptic Gregorian calendar. It never
// holds a time of day, so comparing two days is comparing two numbers and the difference of two days
// is a count of whole calendar days, whatever the machine's time zone and its daylight-saving changes.
//
// API (stable):
//   type Day = number
//   isDay(v)                      true for a value usable as a day
//   dayFromYMD(y, m, d)           the day; a day of month past the month's end rolls over into the next
//                                 month by the excess (2024, 2, 31 gives 02/03/2024); month 1-12
//   ymdOfDay(day)                 { y, m, d } (month 1-12)
//   isLeapYear(y), daysInMonth(y, m)
//   completeYears(from, to)       whole years from one day to another (>= 0)
//   dayOfInstant(date)            the local calendar day on which an instant falls, or null
//   localMidnight(day)            the instant that starts the day in local time
//   dayFromIso(text)              the local day of an ISO 8601 instant text, or null
//   dayToIso(day)                 ISO 8601 UTC text of the local midnight that starts the day
// Only the last four read the machine's time zone; they are the bridge to stored instants.

export type Day = number

export interface YMD {
  y: number
  m: number
  d: number
}

// Keeps every day within about +-8000 years of 1970: far beyond any real date, and small enough
// that loops over the years between two days stay short.
const MAX_ABS_DAY = 3_000_000

export function isDay(v: unknown): v is Day {
  return typeof v === 'number' && Number.isInteger(v) && Math.abs(v) <= MAX_ABS_DAY
}

export function isLeapYear(y: number): boolean {
  return (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0
}

const MONTH_LENGTHS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]

export function daysInMonth(y: number, m: number): number {
  return m === 2 && isLeapYear(y) ? 29 : MONTH_LENGTHS[m - 1]
}

// Days from 01/03 of year 0 based arithmetic (a year starting in March puts the leap day last).
function daysFromCivil(y: number, m: number, d: number): number {
  const yy = m <= 2 ? y - 1 : y
  const era = Math.floor(yy / 400)
  const yoe = yy - era * 400
  const doy = Math.floor((153 * (m > 2 ? m - 3 : m + 9) + 2) / 5) + d - 1
  const doe = yoe * 365 + Math.floor(yoe / 4) - Math.floor(yoe / 100) + doy
  return era * 146097 + doe - 719468
}

export function dayFromYMD(y: number, m: number, d: number): Day {
  // Normalise the month first, then add the day of month linearly so an excess rolls over.
  const monthIndex = y * 12 + (m - 1)
  const year = Math.floor(monthIndex / 12)
  const month = monthIndex - year * 12 + 1
  return daysFromCivil(year, month, 1) + (d - 1)
}

export function ymdOfDay(day: Day): YMD {
  const z = day + 719468
  const era = Math.floor(z / 146097)
  const doe = z - era * 146097
  const yoe = Math.floor((doe - Math.floor(doe / 1460) + Math.floor(doe / 36524) - Math.floor(doe / 146096)) / 365)
  const doy = doe - (365 * yoe + Math.floor(yoe / 4) - Math.floor(yoe / 100))
  const mp = Math.floor((5 * doy + 2) / 153)
  const d = doy - Math.floor((153 * mp + 2) / 5) + 1
  const m = mp < 10 ? mp + 3 : mp - 9
  const y = yoe + era * 400 + (m <= 2 ? 1 : 0)
  return { y, m, d }
}

// Whole years from a to b: b's year minus a's year, less one when a moved forward by that many years
// (29/02 rolling over to 01/03 in a year without it) falls after b.
export function completeYears(a: Day | null | undefined, b: Day | null | undefined): number {
  if (!isDay(a) || !isDay(b)) return 0
  const from = ymdOfDay(a)
  let n = ymdOfDay(b).y - from.y
  if (dayFromYMD(from.y + n, from.m, from.d) > b) n -= 1
  return Math.max(n, 0)
}

export function dayOfInstant(date: unknown): Day | null {
  if (!(date instanceof Date)) return null
  const t = date.getTime()
  if (!Number.isFinite(t)) return null
  const day = dayFromYMD(date.getFullYear(), date.getMonth() + 1, date.getDate())
  return isDay(day) ? day : null
}

export function localMidnight(day: Day): Date {
  const { y, m, d } = ymdOfDay(day)
  // setFullYear keeps years 0-99 as they are (the Date constructor would read them as 1900-1999).
  // Where clocks jump forward at midnight, setHours gives the first instant of the day instead.
  const date = new Date(0)
  date.setFullYear(y, m - 1, d)
  date.setHours(0, 0, 0, 0)
  return date
}

export function dayFromIso(text: unknown): Day | null {
  if (typeof text !== 'string' || text.trim() === '') return null
  return dayOfInstant(new Date(text))
}

export function dayToIso(day: Day): string {
  return localMidnight(day).toISOString()
}
