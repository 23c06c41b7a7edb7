// Values found inside a line of an RI: dates in their usual shapes, registration plates,
// responsibility shares and coefficients. Each reader gives what it found and, when it had to guess,
// why. All patterns are linear: a line is read in one pass whatever its content.

import { formatDateFR, parseBonusMalus, parseDateFR } from '../formats'
import type { PartResponsabilite } from './proposition'

export interface Trouve<T> {
  valeur: T
  // Where the value's text starts and ends in the line.
  debut: number
  fin: number
  incertain?: string
}

const MOIS: Readonly<Record<string, number>> = {
  janvier: 1, fevrier: 2, février: 2, mars: 3, avril: 4, mai: 5, juin: 6, juillet: 7, aout: 8, août: 8,
  septembre: 9, octobre: 10, novembre: 11, decembre: 12, décembre: 12,
  january: 1, february: 2, march: 3, april: 4, may: 5, june: 6, july: 7, august: 8, september: 9,
  october: 10, november: 11, december: 12,
}

const DATE_NUMERIQUE = /(?<![\d/.-])(\d{1,2})\s?([/.-])\s?(\d{1,2})\2(\d{4}|\d{2})(?![\d/.-]?\d)/g
const DATE_ISO = /(?<!\d)(\d{4})-(\d{2})-(\d{2})(?!\d)/g
const DATE_LETTRES = /(?<!\d)(1er|\d{1,2})\s+([a-zéèûô]+)\s+(\d{4})(?!\d)/gi

function jourTexte(y: number, m: number, d: number): string | null {
  const day = parseDateFR(`${d}/${m}/${y}`)
  return day === null ? null : formatDateFR(day)
}

// A two-digit year: 20yy up to 40, else 19yy; always marked, the century is a guess.
function anneeDeuxChiffres(yy: number): number {
  return yy <= 40 ? 2000 + yy : 1900 + yy
}

export function datesDans(ligne: string): Trouve<string>[] {
  const out: Trouve<string>[] = []
  for (const m of ligne.matchAll(DATE_NUMERIQUE)) {
    const annee = m[4].length === 2 ? anneeDeuxChiffres(Number(m[4])) : Number(m[4])
    const texte = jourTexte(annee, Number(m[3]), Number(m[1]))
    if (texte === null) continue
    const trouve: Trouve<string> = { valeur: texte, debut: m.index, fin: m.index + m[0].length }
    if (m[4].length === 2) trouve.incertain = `année écrite sur deux chiffres (${m[0]})`
    out.push(trouve)
  }
  for (const m of ligne.matchAll(DATE_ISO)) {
    const texte = jourTexte(Number(m[1]), Number(m[2]), Number(m[3]))
    if (texte !== null) out.push({ valeur: texte, debut: m.index, fin: m.index + m[0].length })
  }
  for (const m of ligne.matchAll(DATE_LETTRES)) {
    const mois = MOIS[m[2].toLowerCase()]
    if (mois === undefined) continue
    const texte = jourTexte(Number(m[3]), mois, m[1].toLowerCase() === '1er' ? 1 : Number(m[1]))
    if (texte !== null) out.push({ valeur: texte, debut: m.index, fin: m.index + m[0].length })
  }
  return out.sort((a, b) => a.debut - b.debut)
}

// The day and month of a date or of an "échéance" written "01/04", "1er avril", "01-04".
export function echeanceDans(ligne: string): Trouve<string> | null {
  const date = datesDans(ligne)[0]
  if (date) return { ...date, valeur: date.valeur.slice(0, 5), incertain: undefined }
  const num = /(?<![\d/.])(\d{1,2})\s?[/.-]\s?(\d{1,2})(?![\d/.-]?\d)/.exec(ligne)
  const lettres = /(?<!\d)(1er|\d{1,2})\s+([a-zéèûô]+)/i.exec(ligne)
  let d: number | null = null
  let mo: number | null = null
  let m: RegExpExecArray | null = null
  if (num) {
    ;[d, mo, m] = [Number(num[1]), Number(num[2]), num]
  } else if (lettres && MOIS[lettres[2].toLowerCase()] !== undefined) {
    ;[d, mo, m] = [lettres[1].toLowerCase() === '1er' ? 1 : Number(lettres[1]), MOIS[lettres[2].toLowerCase()], lettres]
  }
  if (m === null || d === null || mo === null || mo < 1 || mo > 12 || d < 1 || d > 31) return null
  return { valeur: `${String(d).padStart(2, '0')}/${String(mo).padStart(2, '0')}`, debut: m.index, fin: m.index + m[0].length }
}

const PLAQUE_SIV = /(?<![A-Z0-9])([A-Z]{2})[\s-]?(\d{3})[\s-]?([A-Z]{2})(?![A-Z0-9])/g
const PLAQUE_FNI = /(?<![A-Z0-9])(\d{1,4})[\s-]?([A-Z]{1,3})[\s-]?(\d{2}|2A|2B)(?![A-Z0-9])/g

export function plaquesDans(ligne: string): Trouve<string>[] {
  const out: Trouve<string>[] = []
  for (const m of ligne.matchAll(PLAQUE_SIV)) {
    out.push({ valeur: `${m[1]}-${m[2]}-${m[3]}`, debut: m.index, fin: m.index + m[0].length })
  }
  return out
}

// A plate in the older "1234 AB 75" form, only where a label says it is one.
export function anciennePlaqueDans(ligne: string): Trouve<string> | null {
  const m = PLAQUE_FNI.exec(ligne)
  PLAQUE_FNI.lastIndex = 0
  if (!m) return null
  return { valeur: `${m[1]} ${m[2]} ${m[3]}`, debut: m.index, fin: m.index + m[0].length, incertain: 'ancien format de plaque' }
}

const PARTS: Readonly<Record<number, PartResponsabilite>> = { 0: '0%', 50: '50%', 100: '100%' }

// The responsibility share of a claim, read from its words or its percentage.
export function responsabiliteDans(ligne: string): Trouve<PartResponsabilite> | null {
  const mots: ReadonlyArray<readonly [RegExp, PartResponsabilite]> = [
    [/non[\s-]+responsable|responsabilit[ée]\s+non\s+engag[ée]e|responsable\s*:\s*non\b|hors\s+responsabilit[ée]|\bnot\s+at\s+fault\b|responsabilit[ée]\s*(?:\/[^:]*)?:?\s*(?:nulle|aucune|none)\b/i, '0%'],
    [/partiellement\s+responsable|responsabilit[ée]\s+partag[ée]e|\bpartially\s+at\s+fault\b|responsabilit[ée]\s*(?:\/[^:]*)?:?\s*partielle\b|\bmi[\s-]responsable/i, '50%'],
    [/(?<!non[\s-]+|partiellement\s+)\bresponsable\b(?!\s*:\s*non)|responsabilit[ée]\s+(?:engag[ée]e|retenue)|(?<!not\s+|partially\s+)\bat\s+fault\b|responsabilit[ée]\s*(?:\/[^:]*)?:?\s*(?:totale|enti[èe]re|pleine)\b/i, '100%'],
  ]
  const pourcent = /(?<![\d,.])(\d{1,3})(?:[,.]0+)?\s*%/.exec(ligne)
  for (const [re, part] of mots) {
    const m = re.exec(ligne)
    if (!m) continue
    const trouve: Trouve<PartResponsabilite> = { valeur: part, debut: m.index, fin: m.index + m[0].length }
    // A percentage beside the words that says otherwise ("responsable à 50 %").
    if (pourcent && PARTS[Number(pourcent[1])] !== undefined && PARTS[Number(pourcent[1])] !== part) {
      if (part === '100%') return { valeur: PARTS[Number(pourcent[1])], debut: pourcent.index, fin: pourcent.index + pourcent[0].length }
      trouve.incertain = `les mots et le pourcentage diffèrent (${pourcent[0]})`
    }
    return trouve
  }
  if (pourcent) {
    const n = Number(pourcent[1])
    const fin = pourcent.index + pourcent[0].length
    if (PARTS[n] !== undefined) return { valeur: PARTS[n], debut: pourcent.index, fin }
    if (n > 0 && n < 100) return { valeur: '50%', debut: pourcent.index, fin, incertain: `part de ${n} % lue comme partielle` }
  }
  return null
}

// A coefficient in the text that follows its label: "0,68", "68", "68 %", "CRM 0.68",
// "50 % depuis 3 ans". Dates are taken out first so their digits are not read as one.
export function coefficientDans(texte: string, libelleBonus: boolean, libelleMalus: boolean): Trouve<string> | null {
  let t = texte
  for (const d of datesDans(texte)) t = t.slice(0, d.debut) + ' '.repeat(d.fin - d.debut) + t.slice(d.fin)
  const depuis = /(?<![\d,.])50\s*%[^\d]{0,40}?depuis\s+(?:moins|\d{1,2}\s*an)/i.exec(t)
  const decimal = /(?<![\d,.])(\d)[.,](\d{1,2})(?![\d,.]?\d)/.exec(t)
  const pourcent = /(?<![\d,.])(\d{1,3})\s*%/.exec(t)
  const entier = /(?<![\d,.])(\d{2,3})(?![\d,.]?\d)/.exec(t)
  // The first number written after the label is the coefficient ("68 (soit un bonus de 32 %)").
  const m = [depuis, decimal, pourcent, entier].filter((x) => x !== null).sort((a, b) => a.index - b.index)[0]
  if (!m) return null
  // "Bonus : 50 % depuis 3 ans", read as the formats module reads it.
  if (m === depuis) return { valeur: parseBonusMalus(m[0]), debut: m.index, fin: m.index + m[0].length }
  const debut = m.index
  const fin = m.index + m[0].length
  if (m !== decimal && (libelleBonus || libelleMalus) && m === pourcent) {
    // "Bonus 32 %" is a coefficient of 0.68 and "Malus 25 %" one of 1.25; "Bonus 50 %" is 0.50 either way.
    const n = Number(m[1])
    const valeur = libelleMalus ? (100 + n) / 100 : (100 - n) / 100
    if (n === 50 && libelleBonus) return { valeur: '0.50', debut, fin }
    return { valeur: valeur.toFixed(2), debut, fin, incertain: `${libelleMalus ? 'malus' : 'bonus'} de ${n} % lu comme coefficient ${valeur.toFixed(2).replace('.', ',')}` }
  }
  const valeur = parseBonusMalus(m[0])
  const n = Number(valeur)
  if (!/^\d+\.\d{2}$/.test(valeur) || !Number.isFinite(n)) return null
  if (n < 0.5 || n > 3.5) return { valeur, debut, fin, incertain: 'coefficient hors de l’échelle 0,50 – 3,50' }
  return { valeur, debut, fin }
}
