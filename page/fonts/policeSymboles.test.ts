import { describe, expect, it } from 'vitest'
import { policeSymboles, SYMBOLES } from './policeSymboles'

// The font read back as a web view's font loader reads it: the WOFF header and directory, each
// table where the directory says with its checksum, the character map and the glyphs.

const woff = policeSymboles()
const vue = new DataView(woff.buffer, woff.byteOffset, woff.byteLength)
const texte = (o: number, n: number) => String.fromCharCode(...woff.subarray(o, o + n))

interface Table {
  offset: number
  longueur: number
  somme: number
}

function tables(): Map<string, Table> {
  const n = vue.getUint16(12)
  const t = new Map<string, Table>()
  for (let i = 0; i < n; i++) {
    const e = 44 + 20 * i
    t.set(texte(e, 4), { offset: vue.getUint32(e + 4), longueur: vue.getUint32(e + 12), somme: vue.getUint32(e + 16) })
  }
  return t
}

function somme(offset: number, longueur: number): number {
  let s = 0
  for (let i = 0; i < longueur; i += 4) {
    let mot = 0
    for (let k = 0; k < 4; k++) mot = mot * 256 + (i + k < longueur ? woff[offset + i + k] : 0)
    s = (s + mot) >>> 0
  }
  return s
}

// The glyph index of a character through the format 4 subtable.
function glyphe(code: number): number {
  const cmap = tables().get('cmap')!.offset
  const sous = cmap + vue.getUint32(cmap + 8)
  const n = vue.getUint16(sous + 6) / 2
  for (let i = 0; i < n; i++) {
    const fin = vue.getUint16(sous + 14 + 2 * i)
    const debut = vue.getUint16(sous + 16 + 2 * n + 2 * i)
    const delta = vue.getUint16(sous + 16 + 4 * n + 2 * i)
    if (code >= debut && code <= fin) return (code + delta) & 0xffff
  }
  return 0
}

describe('symbols font', () => {
  it('is a WOFF file whose tables lie where its directory says, each with its checksum', () => {
    expect(texte(0, 4)).toBe('wOFF')
    expect(vue.getUint32(8)).toBe(woff.length)
    const t = tables()
    expect([...t.keys()]).toEqual(['OS/2', 'cmap', 'glyf', 'head', 'hhea', 'hmtx', 'loca', 'maxp', 'name', 'post'])
    for (const [nom, { offset, longueur, somme: attendue }] of t) {
      expect(offset % 4, nom).toBe(0)
      expect(offset + longueur, nom).toBeLessThanOrEqual(woff.length)
      // the head's checksum is taken with its adjustment at 0
      const ajustement = nom === 'head' ? vue.getUint32(offset + 8) : 0
      expect((somme(offset, longueur) - ajustement) >>> 0, nom).toBe(attendue)
    }
    expect(vue.getUint32(t.get('head')!.offset + 12)).toBe(0x5f0f3cf5)
    // installable: no embedding restriction
    expect(vue.getUint16(t.get('OS/2')!.offset + 8)).toBe(0)
  })

  it('maps the arrow and the disc to their glyphs and nothing else', () => {
    expect(glyphe(0x2192)).toBe(1)
    expect(glyphe(0x25cf)).toBe(2)
    for (const autre of [0x41, 0x2191, 0x2193, 0x25cb, 0xe9]) expect(glyphe(autre)).toBe(0)
  })

  it('holds one contour per symbol, within the em, at the offsets of its location table', () => {
    const t = tables()
    const loca = t.get('loca')!.offset
    const glyf = t.get('glyf')!.offset
    expect(vue.getUint16(t.get('maxp')!.offset + 4)).toBe(SYMBOLES.length + 1)
    // .notdef is empty
    expect(vue.getUint16(loca)).toBe(vue.getUint16(loca + 2))
    SYMBOLES.forEach((s, i) => {
      const debut = glyf + 2 * vue.getUint16(loca + 2 * (i + 1))
      const fin = glyf + 2 * vue.getUint16(loca + 2 * (i + 2))
      expect(fin).toBeGreaterThan(debut)
      expect(vue.getInt16(debut)).toBe(1)
      const [xMin, yMin, xMax, yMax] = [2, 4, 6, 8].map((k) => vue.getInt16(debut + k))
      expect(xMin).toBeGreaterThanOrEqual(0)
      expect(xMax).toBeLessThanOrEqual(s.avance)
      expect(yMin).toBeGreaterThanOrEqual(0)
      expect(yMax).toBeLessThanOrEqual(800)
      expect(vue.getUint16(debut + 10)).toBe(s.contour.length - 1)
    })
  })
})
