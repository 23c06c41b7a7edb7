import { describe, expect, it } from 'vitest'
import { accentLisible, contraste, eclaircir, hexNormal, lireHex, luminance, texteSurAccent } from './couleurs'

describe('reading a colour', () => {
  it.each<[unknown, string | null]>([
    ['#1D4E89', '#1d4e89'],
    ['  1d4e89 ', '#1d4e89'],
    ['#FfF36d', '#fff36d'],
    ['#fff', null],
    ['##1d4e89', null],
    ['#1d4e89ff', null],
    ['#1d4e8g', null],
    ['pride', null],
    ['', null],
    [null, null],
    [0x1d4e89, null],
  ])('%j reads as %j', (texte, hex) => {
    expect(hexNormal(texte)).toBe(hex)
  })

  it('gives the three channels', () => {
    expect(lireHex('#1d4e89')).toEqual({ r: 29, v: 78, b: 137 })
  })
})

describe('luminance and contrast', () => {
  it.each<[string, number]>([
    ['#ffffff', 1],
    ['#000000', 0],
    ['#808080', 0.2158605],
    ['not a colour', 0],
  ])('luminance of %s is %s', (texte, l) => {
    expect(luminance(texte)).toBeCloseTo(l, 6)
  })

  it.each<[string, string, number]>([
    ['#ffffff', '#000000', 21],
    ['#000000', '#ffffff', 21],
    ['#1d4e89', '#1e2530', 1.84],
    ['#4a71a1', '#1e2530', 3.06],
    ['#1d4e89', '#1d4e89', 1],
  ])('contrast of %s on %s is about %s', (a, b, c) => {
    expect(contraste(a, b)).toBeCloseTo(c, 2)
  })
})

describe('lightening', () => {
  it.each<[string, number, string]>([
    ['#1d4e89', 0.2, '#4a71a1'],
    ['#1D4E89', 0, '#1d4e89'],
    ['#000000', 0.5, '#808080'],
    ['#ffffff', 0.95, '#ffffff'],
    ['#abc', 0.5, '#abc'],
    ['rien', 0.5, 'rien'],
  ])('%s lightened by %s is %s', (texte, t, resultat) => {
    expect(eclaircir(texte, t)).toBe(resultat)
  })
})

describe('text on an accent', () => {
  it.each<[string, string]>([
    ['#fff36d', '#111827'],
    ['#e2e8f0', '#111827'],
    ['#1d4e89', '#ffffff'],
    ['#fbbf24', '#111827'],
    ['#ef4444', '#ffffff'],
  ])('on %s the text is %s', (accent, texte) => {
    expect(texteSurAccent(accent)).toBe(texte)
  })
})

describe('readable accent', () => {
  it.each<[string, string, string]>([
    // Lightened by 0.05 to 0.15 the default accent stays under 3 on the dark card; 0.20 reaches it.
    ['#1d4e89', '#1e2530', '#4a71a1'],
    ['#fff36d', '#1e2530', '#fff36d'],
    ['#1d4e89', '#ffffff', '#1d4e89'],
    // No lightening of white stands out from white.
    ['#ffffff', '#ffffff', '#e2e8f0'],
  ])('%s on %s is shown as %s', (accent, fond, resultat) => {
    expect(accentLisible(accent, fond)).toBe(resultat)
  })

  it('takes the first step that reaches a contrast of 3', () => {
    for (const k of [1, 2, 3]) expect(contraste(eclaircir('#1d4e89', k * 0.05), '#1e2530')).toBeLessThan(3)
  })

  it.each<[string, string]>([
    ['#1d4e89', '#1e2530'],
    ['#0ea5e9', '#1e2530'],
    ['#7c3aed', '#13171f'],
  ])('asked for 4.5, %s on %s reads at 4.5:1, by the first step that does', (accent, fond) => {
    const lisible = accentLisible(accent, fond, 4.5)
    expect(contraste(lisible, fond)).toBeGreaterThanOrEqual(4.5)
    expect(contraste(lisible, fond)).toBeGreaterThan(contraste(accentLisible(accent, fond), fond) - 1e-9)
  })
})
