// "Talvera Symboles": a small font, made at build time, holding the two symbols the printed sheet
// shows that the embedded face lacks, the arrow → (in the warnings and the timeline's badges) and
// the disc ● (before a plate). Without it the web view takes them from a system font, and its PDF
// output embeds that whole font file (about 350 KB) for each face and weight that shows one.
// Our own outlines, on a 1000-unit em; written as a WOFF 1.0 file of uncompressed tables.

type Point = [x: number, y: number, surCourbe: boolean]

interface Glyphe {
  code: number
  avance: number
  contour: Point[]
}

const EM = 1000
const ASCENDANT = 800
const DESCENDANT = -200

// The arrow: a shaft and an open head, one clockwise contour of straight lines.
const FLECHE: Point[] = (
  [
    [80, 240],
    [80, 300],
    [640, 300],
    [520, 450],
    [620, 450],
    [840, 270],
    [620, 90],
    [520, 90],
    [640, 240],
  ] as const
).map(([x, y]) => [x, y, true])

// The disc: on-curve points every 45 degrees, control points between them, clockwise.
function disque(cx: number, cy: number, r: number): Point[] {
  const points: Point[] = []
  for (let k = 0; k < 8; k++) {
    const a = (-k * Math.PI) / 4
    const b = a - Math.PI / 8
    const rc = r / Math.cos(Math.PI / 8)
    points.push([Math.round(cx + r * Math.cos(a)), Math.round(cy + r * Math.sin(a)), true])
    points.push([Math.round(cx + rc * Math.cos(b)), Math.round(cy + rc * Math.sin(b)), false])
  }
  return points
}

export const SYMBOLES: readonly Glyphe[] = [
  { code: 0x2192, avance: 920, contour: FLECHE },
  { code: 0x25cf, avance: 800, contour: disque(400, 300, 260) },
]

export const FAMILLE_SYMBOLES = 'Talvera Symboles'

class Octets {
  private readonly parts: number[] = []
  u8(v: number): this {
    this.parts.push(v & 0xff)
    return this
  }
  u16(v: number): this {
    return this.u8(v >> 8).u8(v)
  }
  i16(v: number): this {
    return this.u16(v < 0 ? v + 0x10000 : v)
  }
  u32(v: number): this {
    return this.u16(Math.floor(v / 0x10000) & 0xffff).u16(v & 0xffff)
  }
  octets(b: Uint8Array): this {
    for (const v of b) this.parts.push(v)
    return this
  }
  pad4(): this {
    while (this.parts.length % 4 !== 0) this.parts.push(0)
    return this
  }
  get length(): number {
    return this.parts.length
  }
  fin(): Uint8Array {
    return Uint8Array.from(this.parts)
  }
}

function somme(b: Uint8Array): number {
  let s = 0
  for (let i = 0; i < b.length; i += 4) {
    s = (s + ((b[i] << 24) >>> 0) + ((b[i + 1] ?? 0) << 16) + ((b[i + 2] ?? 0) << 8) + (b[i + 3] ?? 0)) >>> 0
  }
  return s
}

interface Boite {
  xMin: number
  yMin: number
  xMax: number
  yMax: number
}

function boite(points: readonly Point[]): Boite {
  const xs = points.map((p) => p[0])
  const ys = points.map((p) => p[1])
  return { xMin: Math.min(...xs), yMin: Math.min(...ys), xMax: Math.max(...xs), yMax: Math.max(...ys) }
}

// A simple glyph of one contour: coordinates as 16-bit deltas, no instructions.
function glyf(g: Glyphe): Uint8Array {
  const b = boite(g.contour)
  const o = new Octets().i16(1).i16(b.xMin).i16(b.yMin).i16(b.xMax).i16(b.yMax)
  o.u16(g.contour.length - 1).u16(0)
  for (const p of g.contour) o.u8(p[2] ? 1 : 0)
  let x = 0
  for (const p of g.contour) {
    o.i16(p[0] - x)
    x = p[0]
  }
  let y = 0
  for (const p of g.contour) {
    o.i16(p[1] - y)
    y = p[1]
  }
  return o.pad4().fin()
}

function texteUtf16(t: string): Uint8Array {
  const o = new Octets()
  for (const c of t) o.u16(c.charCodeAt(0))
  return o.fin()
}

function tableName(): Uint8Array {
  const noms: [number, string][] = [
    [1, FAMILLE_SYMBOLES],
    [2, 'Regular'],
    [3, 'TalveraSymboles-1'],
    [4, FAMILLE_SYMBOLES],
    [6, 'TalveraSymboles-Regular'],
  ]
  const textes = noms.map(([, t]) => texteUtf16(t))
  const o = new Octets().u16(0).u16(noms.length).u16(6 + 12 * noms.length)
  let decalage = 0
  noms.forEach(([id], i) => {
    o.u16(3).u16(1).u16(0x409).u16(id).u16(textes[i].length).u16(decalage)
    decalage += textes[i].length
  })
  for (const t of textes) o.octets(t)
  return o.fin()
}

// Format 4: one segment per symbol, then the closing one.
function tableCmap(): Uint8Array {
  const segments = [...SYMBOLES.map((g, i) => ({ debut: g.code, fin: g.code, delta: (i + 1 - g.code) & 0xffff })), { debut: 0xffff, fin: 0xffff, delta: 1 }]
  const n = segments.length
  const puissance = 2 ** Math.floor(Math.log2(n))
  const sous = new Octets().u16(4).u16(16 + 8 * n).u16(0).u16(2 * n).u16(2 * puissance).u16(Math.log2(puissance)).u16(2 * n - 2 * puissance)
  for (const s of segments) sous.u16(s.fin)
  sous.u16(0)
  for (const s of segments) sous.u16(s.debut)
  for (const s of segments) sous.u16(s.delta)
  for (let i = 0; i < n; i++) sous.u16(0)
  return new Octets().u16(0).u16(1).u16(3).u16(1).u32(12).octets(sous.fin()).fin()
}

function tables(): Map<string, Uint8Array> {
  const glyphes = SYMBOLES.map(glyf)
  const tout = boite(SYMBOLES.flatMap((g) => g.contour))
  // The empty .notdef glyph first: its start and end are both 0.
  const loca = new Octets().u16(0).u16(0)
  let fin = 0
  for (const g of glyphes) {
    fin += g.length
    loca.u16(fin / 2)
  }
  const avanceMax = Math.max(...SYMBOLES.map((g) => g.avance))
  const lsbMin = Math.min(...SYMBOLES.map((g) => boite(g.contour).xMin))
  const rsbMin = Math.min(...SYMBOLES.map((g) => g.avance - boite(g.contour).xMax))
  const pointsMax = Math.max(...SYMBOLES.map((g) => g.contour.length))
  const hmtx = new Octets().u16(EM / 2).i16(0)
  for (const g of SYMBOLES) hmtx.u16(g.avance).i16(boite(g.contour).xMin)
  const os2 = new Octets().u16(4).i16(Math.round(avanceMax * 0.8)).u16(400).u16(5).u16(0)
  for (const v of [650, 600, 0, 75, 650, 600, 0, 350, 50, 250]) os2.i16(v)
  os2.i16(0).u8(2).u8(11).octets(new Uint8Array(8))
  os2.u32(0).u32(0).u32(0).u32(0).octets(texteAscii('TLVR')).u16(0x40)
  os2.u16(SYMBOLES[0].code).u16(SYMBOLES[SYMBOLES.length - 1].code)
  os2.i16(ASCENDANT).i16(DESCENDANT).i16(0).u16(ASCENDANT).u16(-DESCENDANT).u32(1).u32(0).i16(500).i16(700).u16(0).u16(32).u16(0)
  const n = SYMBOLES.length + 1
  return new Map([
    ['OS/2', os2.fin()],
    ['cmap', tableCmap()],
    ['glyf', new Octets().octets(Uint8Array.from(glyphes.flatMap((g) => [...g]))).fin()],
    [
      'head',
      new Octets()
        .u32(0x00010000).u32(0x00010000).u32(0).u32(0x5f0f3cf5).u16(0x000b).u16(EM)
        .u32(0).u32(0).u32(0).u32(0)
        .i16(tout.xMin).i16(tout.yMin).i16(tout.xMax).i16(tout.yMax)
        .u16(0).u16(8).i16(2).i16(0).i16(0)
        .fin(),
    ],
    [
      'hhea',
      new Octets()
        .u32(0x00010000).i16(ASCENDANT).i16(DESCENDANT).i16(0).u16(avanceMax).i16(lsbMin).i16(rsbMin).i16(tout.xMax)
        .i16(1).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).u16(n)
        .fin(),
    ],
    ['hmtx', hmtx.fin()],
    ['loca', loca.fin()],
    ['maxp', new Octets().u32(0x00010000).u16(n).u16(pointsMax).u16(1).u16(0).u16(0).u16(2).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0).fin()],
    ['name', tableName()],
    ['post', new Octets().u32(0x00030000).u32(0).i16(-100).i16(50).u32(0).u32(0).u32(0).u32(0).u32(0).fin()],
  ])
}

function texteAscii(t: string): Uint8Array {
  return Uint8Array.from(t, (c) => c.charCodeAt(0))
}

function tailleSfnt(t: Map<string, Uint8Array>): number {
  let taille = 12 + 16 * t.size
  for (const b of t.values()) taille += Math.ceil(b.length / 4) * 4
  return taille
}

// The whole font's checksum, as the sfnt file would hold it: its header, directory and tables.
function sommeSfnt(t: Map<string, Uint8Array>): number {
  const noms = [...t.keys()].sort()
  const n = noms.length
  const puissance = 2 ** Math.floor(Math.log2(n))
  const o = new Octets().u32(0x00010000).u16(n).u16(16 * puissance).u16(Math.log2(puissance)).u16(16 * n - 16 * puissance)
  let decalage = 12 + 16 * n
  for (const nom of noms) {
    const b = t.get(nom)!
    o.octets(texteAscii(nom)).u32(somme(b)).u32(decalage).u32(b.length)
    decalage += Math.ceil(b.length / 4) * 4
  }
  for (const nom of noms) o.octets(t.get(nom)!).pad4()
  return somme(o.fin())
}

export function policeSymboles(): Uint8Array {
  const t = tables()
  // Each table's checksum is taken with the head's adjustment at 0, then the adjustment is set.
  const sommes = new Map([...t].map(([nom, b]) => [nom, somme(b)]))
  const ajustement = (0xb1b0afba - sommeSfnt(t)) >>> 0
  t.get('head')!.set([ajustement >>> 24, (ajustement >>> 16) & 0xff, (ajustement >>> 8) & 0xff, ajustement & 0xff], 8)
  const noms = [...t.keys()].sort()
  const entete = 44 + 20 * noms.length
  let longueur = entete
  for (const nom of noms) longueur += Math.ceil(t.get(nom)!.length / 4) * 4
  const o = new Octets().octets(texteAscii('wOFF')).u32(0x00010000).u32(longueur).u16(noms.length).u16(0)
  o.u32(tailleSfnt(t)).u16(1).u16(0).u32(0).u32(0).u32(0).u32(0).u32(0)
  let decalage = entete
  for (const nom of noms) {
    const b = t.get(nom)!
    o.octets(texteAscii(nom)).u32(decalage).u32(b.length).u32(b.length).u32(sommes.get(nom)!)
    decalage += Math.ceil(b.length / 4) * 4
  }
  for (const nom of noms) o.octets(t.get(nom)!).pad4()
  return o.fin()
}
