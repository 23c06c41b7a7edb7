// Input formats: dates, registration plates and bonus-malus coefficients typed by the broker, read
// into values and written back in one canonical text. Pure; nothing here throws: unreadable text
// gives nothing (null, or "") or comes back exactly as it was passed.
//
// API (stable):
//   parseDateFR(text)        day (see days.ts) or null; accepts 010224, 01022024, 1/2/24, 01-02.2024,
//                            01 02 2024...; years 1900-2100 only
//   formatDateFR(day)        "05/03/2024", or "" for nothing
//   formatDateShort(day)     "05/03/24"
//   normalizePlaque(text)    "AB-123-CD", or the input unchanged
//   normalizeCRM(text)       "0.85", "" for blank text, or the input unchanged (85 means 0.85)
//   parseBonusMalus(text)    coefficient text read from a statement such as "50 % depuis 3 ans",
//                            "" for nothing, or the input unchanged
//   esc(value)               text with & < > " escaped for HTML
//   deuxDecimales(x)         x written with exactly two decimals (ties away from zero)
//   nombreEnTete(text)       the decimal number at the very start of a text, or null
//   enTexte(value)           a value as text: strings as they are, numbers and booleans written out,
//                            "" for anything else

import { type Day, dayFromYMD, daysInMonth, isDay, ymdOfDay } from './days'

export function enTexte(value: unknown): string {
  if (typeof value === 'string') return value
  if (typeof value === 'number' || typeof value === 'boolean' || typeof value === 'bigint') return String(value)
  return ''
}

const LEADING_NUMBER = /^[+-]?\d+(?:\.\d*)?(?:[eE][+-]?\d+)?/

export function nombreEnTete(text: unknown): number | null {
  if (typeof text !== 'string') return null
  const match = LEADING_NUMBER.exec(text)
  if (!match) return null
  const value = Number(match[0])
  return Number.isFinite(value) ? value : null
}

// Rounds the exact binary value to the nearest hundredth, a tie going away from zero: this is what
// toFixed does below 1e21; above, the number is a whole number already.
export function deuxDecimales(x: number): string {
  if (!Number.isFinite(x)) return ''
  if (Math.abs(x) >= 1e21) return `${BigInt(x)}.00`
  const text = x.toFixed(2)
  return text === '-0.00' ? '0.00' : text
}

// ---- dates ----------------------------------------------------------------------------------------

const MIN_YEAR = 1900
const MAX_YEAR = 2100

// An integer from the leading digits of a piece, an optional "+" allowed; null without a digit.
function leadingInteger(piece: string): number | null {
  const match = /^\+?(\d+)/.exec(piece)
  return match ? Number(match[1]) : null
}

function splitDate(compact: string): [string, string, string] | null {
  if (/^\d{6}$/.test(compact)) return [compact.slice(0, 2), compact.slice(2, 4), '20' + compact.slice(4, 6)]
  if (/^\d{8}$/.test(compact)) return [compact.slice(0, 2), compact.slice(2, 4), compact.slice(4, 8)]
  const pieces = compact.split(/[/.-]/)
  if (pieces.length !== 3) return null
  const [day, month, year] = pieces
  return [day, month, year.length === 2 ? '20' + year : year]
}

export function parseDateFR(text: unknown): Day | null {
  if (typeof text !== 'string') return null
  const compact = text.trim().replace(/\s/g, '')
  if (compact === '') return null
  const pieces = splitDate(compact)
  if (!pieces) return null
  const [d, m, y] = pieces.map(leadingInteger)
  if (d === null || m === null || y === null) return null
  if (m < 1 || m > 12 || d < 1 || d > 31 || y < MIN_YEAR || y > MAX_YEAR) return null
  if (d > daysInMonth(y, m)) return null
  return dayFromYMD(y, m, d)
}

function pad2(n: number): string {
  return String(n).padStart(2, '0')
}

export function formatDateFR(day: Day | null | undefined): string {
  if (!isDay(day)) return ''
  const { y, m, d } = ymdOfDay(day)
  return `${pad2(d)}/${pad2(m)}/${String(y).padStart(4, '0')}`
}

export function formatDateShort(day: Day | null | undefined): string {
  if (!isDay(day)) return ''
  const { y, m, d } = ymdOfDay(day)
  return `${pad2(d)}/${pad2(m)}/${pad2(((y % 100) + 100) % 100)}`
}

// ---- plates ---------------------------------------------------------------------------------------

export function normalizePlaque(text: string): string {
  if (typeof text !== 'string') return text
  const compact = text.trim().toUpperCase().replace(/[-\s]/g, '')
  const match = /^([A-Z]{2})(\d{3})([A-Z]{2})$/.exec(compact)
  return match ? `${match[1]}-${match[2]}-${match[3]}` : text
}

// ---- coefficients ---------------------------------------------------------------------------------

// Trimmed text with its first comma read as a decimal point.
function workingText(text: string): string {
  return text.trim().replace(',', '.')
}

// A value typed with a decimal point is taken as it is; a bare whole number counts in hundredths.
function coefficientText(value: number, hasPoint: boolean): string {
  return deuxDecimales(hasPoint ? value : value / 100)
}

export function normalizeCRM(text: string): string {
  if (typeof text !== 'string') return text
  const work = workingText(text)
  if (work === '') return ''
  const value = nombreEnTete(work)
  if (value === null) return text
  return coefficientText(value, work.includes('.'))
}

// Each reader gives the coefficient text of a statement, or null to let the next one try.
type BonusMalusReader = (work: string) => string | null

function hundredths(digits: string): string | null {
  const value = Number(digits) / 100
  return Number.isFinite(value) ? deuxDecimales(value) : null
}

const BONUS_MALUS_READERS: BonusMalusReader[] = [
  // "50 % depuis moins d'un an": the floor, not yet held a full year.
  (work) => (/^50\s*%[\s\S]*depuis\s+moins/i.test(work) ? '0.50' : null),
  // "50 % depuis 3 ans": each year held at the floor lowers the text by 0.01, as the CRM scale does
  // past 13 claim-free years, and like that scale it stops at 0.00 (a coefficient is never negative).
  (work) => {
    const match = /^(\d+)\s*%[\s\S]*depuis\s+(\d+)\s*an/i.exec(work)
    if (!match) return null
    if (Number(match[1]) !== 50) return hundredths(match[1])
    const years = Number(match[2])
    return Number.isFinite(years) ? deuxDecimales(Math.max(50 - years, 0) / 100) : null
  },
  (work) => {
    const match = /^(\d+)\s*%/.exec(work)
    return match ? hundredths(match[1]) : null
  },
  (work) => {
    const value = nombreEnTete(work)
    return value === null ? null : coefficientText(value, work.includes('.'))
  },
  (work) => {
    const match = /(\d+)[.,](\d+)/.exec(work)
    if (!match) return null
    const value = Number(`${match[1]}.${match[2]}`)
    return Number.isFinite(value) ? deuxDecimales(value) : null
  },
  (work) => {
    const match = /(\d+)\s*%/.exec(work)
    return match ? hundredths(match[1]) : null
  },
]

export function parseBonusMalus(text: string | null | undefined): string {
  if (text === null || text === undefined || text === '') return ''
  if (typeof text !== 'string') return text
  const work = workingText(text)
  for (const read of BONUS_MALUS_READERS) {
    const result = read(work)
    if (result !== null) return result
  }
  return text
}

// ---- HTML -----------------------------------------------------------------------------------------

function safeString(value: unknown): string {
  if (value === null || value === undefined) return ''
  try {
    return String(value)
  } catch {
    return ''
  }
}

export function esc(value: unknown): string {
  return safeString(value)
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
}
