// Coverage arithmetic: months of cover over a look-back window, in the trade's way of counting.
// Whole calendar months count; a remainder of days counts as one more month once it reaches the
// reliquat threshold R (then one more for each further 30 days). Pure; nothing here throws: missing
// or unreadable dates and reversed spans count as nothing.
//
// The threshold R is an argument (default RELIQUAT_JOURS_DEFAUT); the configuration store binds it
// to the saved setting at each call, so a change applies at once.
//
// API (stable):
//   RELIQUAT_JOURS_DEFAUT                         15
//   moisReliquat(days, R)                         months granted for a remainder of days
//   calcMoisPleinsDetail(start, end, R)           { mois, pleins, joursR }
//   calcMoisPleins(start, end, R)                 months counted
//   durationYMD(start, end)                       "2 ans, 2 mois, 4 j", "< 1 j"; "" without two days
//   calcTotalFrise(periodes, E, filtre, N, R)     { total, pleins, joursR, gaps } over the window of
//                                                 N months ending on E, merging touching periods
//   formatGapDur(start, end)                      "29j", "1m 16j", "2m" (months of 30 days)
//   texteMoisJours({ mois, jours })               "30 mois et 2 j", "30 mois", "12 j": how a gap's
//                                                 length is written wherever it shows
//   dureeEcart(start, end)                        texteMoisJours of diffMoisJours; "" without two days
//   addMois(day, n)                               day moved by n months, clamped to the month's end
//   diffMoisJours(start, end)                     { mois, jours } with the clamping of addMois
//   interruptionFinale(gaps, E, N)                the gap ending on E when longer than N months
//   filtreExclut(filtre, periode)                 true when a type filter excludes the period
//   debutFenetre(E, N)                            start of the window of N months ending on E
//                                                 (day of month kept, rolling over when missing)
// Periods come as read at the door (./lignesSaisies): every member a text.

import { type Day, dayFromYMD, daysInMonth, isDay, ymdOfDay } from './days'
import { parseDateFR } from './formats'
import { estObjet } from './lecture'
import type { Periode } from './lignesSaisies'

export const RELIQUAT_JOURS_DEFAUT = 15

export interface MoisDetail {
  mois: number
  pleins: number
  joursR: number
}

export interface Gap {
  debut: Day
  fin: Day
}

export interface CoverageTotal {
  total: number
  pleins: number
  joursR: number
  gaps: Gap[]
}

export interface MoisJours {
  mois: number
  jours: number
}

export type FiltreType = 'auto' | 'moto' | null | undefined

// A threshold outside 1-30 whole days falls back to the default rather than failing.
function reliquatValide(r: number): number {
  return Number.isInteger(r) && r >= 1 && r <= 30 ? r : RELIQUAT_JOURS_DEFAUT
}

export function moisReliquat(days: number, reliquat: number = RELIQUAT_JOURS_DEFAUT): number {
  const r = reliquatValide(reliquat)
  if (!Number.isFinite(days) || days < r) return 0
  return Math.ceil((days - (r - 1)) / 30)
}

// The day with the year and month of `day` moved by n months and the same day of month, rolling
// over into the following month by the excess when the target month is shorter.
function moveMonthsRolling(day: Day, n: number): Day {
  const { y, m, d } = ymdOfDay(day)
  return dayFromYMD(y, m + n, d)
}

function monthsBetween(s: Day, e: Day): number {
  const a = ymdOfDay(s)
  const b = ymdOfDay(e)
  return (b.y - a.y) * 12 + (b.m - a.m)
}

export function calcMoisPleinsDetail(
  start: Day | null | undefined,
  end: Day | null | undefined,
  reliquat: number = RELIQUAT_JOURS_DEFAUT,
): MoisDetail {
  if (!isDay(start) || !isDay(end) || end <= start) return { mois: 0, pleins: 0, joursR: 0 }
  let n = monthsBetween(start, end)
  if (ymdOfDay(end).d < ymdOfDay(start).d) n -= 1
  const anchor = moveMonthsRolling(start, n)
  const joursR = Math.max(end - anchor, 0)
  return { mois: n + moisReliquat(joursR, reliquat), pleins: n, joursR }
}

export function calcMoisPleins(
  start: Day | null | undefined,
  end: Day | null | undefined,
  reliquat: number = RELIQUAT_JOURS_DEFAUT,
): number {
  return calcMoisPleinsDetail(start, end, reliquat).mois
}

export function durationYMD(start: Day | null | undefined, end: Day | null | undefined): string {
  if (!isDay(start) || !isDay(end)) return ''
  const s = ymdOfDay(start)
  const e = ymdOfDay(end)
  let years = e.y - s.y
  let months = e.m - s.m
  let days = e.d - s.d
  if (days < 0) {
    months -= 1
    days += e.m === 1 ? 31 : daysInMonth(e.y, e.m - 1)
  }
  if (months < 0) {
    years -= 1
    months += 12
  }
  const parts: string[] = []
  if (years > 0) parts.push(`${years} ${years === 1 ? 'an' : 'ans'}`)
  if (months > 0) parts.push(`${months} mois`)
  if (days > 0) parts.push(`${days} j`)
  return parts.length > 0 ? parts.join(', ') : '< 1 j'
}

export function formatGapDur(start: Day | null | undefined, end: Day | null | undefined): string {
  if (!isDay(start) || !isDay(end)) return ''
  const n = end - start
  if (n < 30) return `${n}j`
  const m = Math.floor(n / 30)
  const r = n - 30 * m
  return r > 0 ? `${m}m ${r}j` : `${m}m`
}

export function texteMoisJours({ mois, jours }: MoisJours): string {
  if (mois > 0) return jours > 0 ? `${mois} mois et ${jours} j` : `${mois} mois`
  return `${jours} j`
}

export function dureeEcart(start: Day | null | undefined, end: Day | null | undefined): string {
  if (!isDay(start) || !isDay(end)) return ''
  return texteMoisJours(diffMoisJours(start, end))
}

export function addMois(day: Day | null | undefined, n: number): Day | null {
  if (!isDay(day) || !Number.isFinite(n)) return null
  const { y, m, d } = ymdOfDay(day)
  const target = dayFromYMD(y, m + Math.trunc(n), 1)
  const { y: ty, m: tm } = ymdOfDay(target)
  const moved = target + Math.min(d, daysInMonth(ty, tm)) - 1
  return isDay(moved) ? moved : null
}

export function diffMoisJours(start: Day | null | undefined, end: Day | null | undefined): MoisJours {
  if (!isDay(start) || !isDay(end) || end <= start) return { mois: 0, jours: 0 }
  let n = monthsBetween(start, end)
  let anchor = addMois(start, n) as Day
  if (anchor > end) {
    n -= 1
    anchor = addMois(start, n) as Day
  }
  return { mois: n, jours: end - anchor }
}

export function debutFenetre(effet: Day | null | undefined, months: number): Day | null {
  if (!isDay(effet) || !Number.isFinite(months)) return null
  const start = moveMonthsRolling(effet, -Math.trunc(months))
  return isDay(start) ? start : null
}

interface Span {
  debut: Day
  fin: Day
}

// True when a type filter is given ("auto", "moto") and the period is of another type.
export function filtreExclut(filtre: FiltreType, periode: Periode): boolean {
  return typeof filtre === 'string' && filtre.length > 0 && periode.type !== filtre
}

// The period clipped to the window, or null when it is skipped or leaves nothing inside.
function spanInWindow(periode: Periode, filtre: FiltreType, w: Day, effet: Day): Span | null {
  if (periode.debut === '' || periode.fin === '') return null
  if (filtreExclut(filtre, periode)) return null
  const debut = parseDateFR(periode.debut)
  const fin = parseDateFR(periode.fin)
  if (debut === null || fin === null || fin <= debut) return null
  const span = { debut: Math.max(debut, w), fin: Math.min(fin, effet) }
  return span.fin > span.debut ? span : null
}

// Joins spans that overlap or follow each other within one calendar day.
function mergeSpans(spans: Span[]): Span[] {
  const sorted = [...spans].sort((a, b) => a.debut - b.debut)
  const blocks: Span[] = []
  for (const span of sorted) {
    const last = blocks[blocks.length - 1]
    if (last && span.debut <= last.fin + 1) last.fin = Math.max(last.fin, span.fin)
    else blocks.push({ ...span })
  }
  return blocks
}

function gapsOf(blocks: Span[], w: Day, effet: Day): Gap[] {
  const gaps: Gap[] = []
  if (blocks[0].debut > w) gaps.push({ debut: w, fin: blocks[0].debut })
  for (let i = 1; i < blocks.length; i++) gaps.push({ debut: blocks[i - 1].fin, fin: blocks[i].debut })
  const last = blocks[blocks.length - 1]
  if (last.fin < effet) gaps.push({ debut: last.fin, fin: effet })
  return gaps
}

export function calcTotalFrise(
  periodes: readonly Periode[],
  effet: Day | null | undefined,
  filtre: FiltreType,
  months: number,
  reliquat: number = RELIQUAT_JOURS_DEFAUT,
): CoverageTotal {
  const empty: CoverageTotal = { total: 0, pleins: 0, joursR: 0, gaps: [] }
  if (!isDay(effet)) return empty
  const w = debutFenetre(effet, months)
  if (w === null) return empty
  const spans: Span[] = []
  for (const periode of periodes) {
    const span = spanInWindow(periode, filtre, w, effet)
    if (span) spans.push(span)
  }
  if (spans.length === 0) return empty
  const blocks = mergeSpans(spans)
  let pleins = 0
  let joursR = 0
  for (const block of blocks) {
    const detail = calcMoisPleinsDetail(block.debut, block.fin, reliquat)
    pleins += detail.pleins
    joursR += detail.joursR
  }
  return { total: pleins + moisReliquat(joursR, reliquat), pleins, joursR, gaps: gapsOf(blocks, w, effet) }
}

export function interruptionFinale(
  gaps: readonly Gap[] | null | undefined,
  effet: Day | null | undefined,
  months: number,
): Gap | null {
  if (!Array.isArray(gaps) || !isDay(effet)) return null
  const gap = gaps.find((g: unknown) => estObjet(g) && g.fin === effet)
  if (!gap || !isDay(gap.debut)) return null
  const limit = addMois(gap.debut, months)
  return limit !== null && limit < gap.fin ? gap : null
}
