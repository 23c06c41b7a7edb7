// Colour arithmetic of the theme: six-digit hexadecimal colours (with or without "#", any case,
// surrounding spaces ignored), their luminance and contrast as WCAG defines them, lightening, and
// the accent made readable on a background. Pure.

export const TEXTE_SOMBRE = '#111827'
export const TEXTE_CLAIR = '#ffffff'
export const ACCENT_DE_SECOURS = '#e2e8f0'
export const CONTRASTE_MIN = 3
// What text the broker typed gets on its background: above the 4.5:1 of ordinary text (WCAG AA),
// so that it stands clear of the placeholders (3.4:1 in dark mode).
export const CONTRASTE_TEXTE = 5
const PAS_ECLAIRCISSEMENT = 0.05
const ETAPES_ECLAIRCISSEMENT = 19

export interface Rvb {
  r: number
  v: number
  b: number
}

export function lireHex(texte: unknown): Rvb | null {
  if (typeof texte !== 'string') return null
  const m = /^#?([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(texte.trim())
  return m ? { r: parseInt(m[1], 16), v: parseInt(m[2], 16), b: parseInt(m[3], 16) } : null
}

function deuxChiffres(c: number): string {
  return c.toString(16).padStart(2, '0')
}

function ecrireHex(c: Rvb): string {
  return `#${deuxChiffres(c.r)}${deuxChiffres(c.v)}${deuxChiffres(c.b)}`
}

// The colour written "#rrggbb" in lower case, or null when it does not read.
export function hexNormal(texte: unknown): string | null {
  const c = lireHex(texte)
  return c ? ecrireHex(c) : null
}

function lineaire(canal: number): number {
  const c = canal / 255
  return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4
}

export function luminance(texte: unknown): number {
  const c = lireHex(texte)
  if (!c) return 0
  return 0.2126 * lineaire(c.r) + 0.7152 * lineaire(c.v) + 0.0722 * lineaire(c.b)
}

export function contraste(a: unknown, b: unknown): number {
  const la = luminance(a)
  const lb = luminance(b)
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
}

export function eclaircir(texte: string, t: number): string {
  const c = lireHex(texte)
  if (!c) return texte
  const vers = (canal: number): number => Math.round(canal + (255 - canal) * t)
  return ecrireHex({ r: vers(c.r), v: vers(c.v), b: vers(c.b) })
}

export function texteSurAccent(accent: string): string {
  return luminance(accent) > 0.45 ? TEXTE_SOMBRE : TEXTE_CLAIR
}

// The accent itself when it stands out enough from the background (by `minimum`, 3:1 unless
// told); else the first of its lightenings by k x 0.05 (k = 1 to 19) that does; else a light grey.
export function accentLisible(accent: string, fond: string, minimum: number = CONTRASTE_MIN): string {
  if (contraste(accent, fond) >= minimum) return accent
  for (let k = 1; k <= ETAPES_ECLAIRCISSEMENT; k++) {
    const essai = eclaircir(accent, k * PAS_ECLAIRCISSEMENT)
    if (contraste(essai, fond) >= minimum) return essai
  }
  return ACCENT_DE_SECOURS
}
