import { describe, expect, it } from 'vitest'
import { dayFromYMD } from '../domain/days'
import { paletteFrise } from './friseColors'
import { type Contexte2D, dessinerFrise } from './friseDraw'
import { disposition } from './friseLayout'
import { construireModele, type ModeleFrise } from './friseModel'

interface Trace {
  op: 'fill' | 'stroke' | 'text'
  style: string
  minX: number
  maxX: number
  minY: number
  maxY: number
  texte?: string
  dash?: string
  alpha?: number
}

// A context that turns each fill, stroke and text into one trace with the extent of its path.
function enregistreur() {
  const traces: Trace[] = []
  let points: [number, number][] = []
  let dash: number[] = []
  const etendue = () => ({
    minX: Math.min(...points.map((p) => p[0])),
    maxX: Math.max(...points.map((p) => p[0])),
    minY: Math.min(...points.map((p) => p[1])),
    maxY: Math.max(...points.map((p) => p[1])),
  })
  const ctx = {
    fillStyle: '',
    strokeStyle: '',
    lineWidth: 1,
    lineCap: 'butt',
    font: '',
    textAlign: 'start',
    textBaseline: 'alphabetic',
    globalAlpha: 1,
    beginPath: () => (points = []),
    moveTo: (x: number, y: number) => points.push([x, y]),
    lineTo: (x: number, y: number) => points.push([x, y]),
    arcTo: (x1: number, y1: number, x2: number, y2: number) => points.push([x1, y1], [x2, y2]),
    arc: (x: number, y: number, r: number) => points.push([x - r, y - r], [x + r, y + r]),
    closePath: () => {},
    setLineDash: (d: number[]) => (dash = d),
    fill: () => traces.push({ op: 'fill', style: String(ctx.fillStyle), ...etendue() }),
    stroke: () =>
      traces.push({ op: 'stroke', style: String(ctx.strokeStyle), dash: dash.join(','), alpha: ctx.globalAlpha, ...etendue() }),
    fillText: (texte: string, x: number, y: number) =>
      traces.push({ op: 'text', style: String(ctx.fillStyle), texte, minX: x, maxX: x, minY: y, maxY: y }),
  }
  return { ctx: ctx as unknown as Contexte2D, traces }
}

const mesure = (t: string) => Array.from(t).length * 6
const E = dayFromYMD(2024, 1, 1)
const BARRE = '#6366f1'

function modele(): ModeleFrise {
  const m = construireModele(
    {
      dateEffet: E,
      totalMonths: 36,
      periodes: [
        { type: 'auto', debut: '01/01/2021', fin: '01/01/2023', indicatif: 'Axa', echeance: '01/03', immat: '' },
        // One day: under one pixel wide, no bar, but its note shows.
        { type: 'auto', debut: '01/06/2023', fin: '02/06/2023', indicatif: 'Essai', echeance: '', immat: '' },
      ],
      sinistres: [{ type: 'Matériel', date: '12/03/2022', resp: '100%' }],
    },
    600,
    mesure,
  )
  if (!m) throw new Error('pas de modèle')
  return m
}

function dessiner(p: number, sombre = false) {
  const m = modele()
  const d = disposition(m.rangs)
  const { ctx, traces } = enregistreur()
  const palette = paletteFrise(sombre, () => '')
  dessinerFrise(ctx, m, d, palette, { couleurBarre: BARRE, p })
  return { traces, m, d, palette }
}

const textes = (traces: Trace[]) => traces.filter((t) => t.op === 'text').map((t) => t.texte)

describe('drawing a strip', () => {
  it('at p = 1 paints every layer in order', () => {
    const { traces, palette } = dessiner(1)
    const premier = (f: (t: Trace) => boolean) => traces.findIndex(f)
    const ordre = [
      premier((t) => t.style === palette.piste),
      premier((t) => t.style === palette.graduationMois),
      premier((t) => t.style === BARRE),
      premier((t) => t.style === palette.echeance && t.dash === '3,2'),
      premier((t) => t.style === palette.lienBord),
      premier((t) => t.op === 'text' && t.texte === '2022'),
      premier((t) => t.op === 'text' && t.texte === '01/01/21'),
      premier((t) => t.style === palette.contourPoint),
      premier((t) => t.style === palette.haloCroix),
      premier((t) => t.style === palette.ligneDebut),
      premier((t) => t.style === palette.ligneEffet),
    ]
    expect(ordre.every((i) => i >= 0)).toBe(true)
    expect([...ordre].sort((a, b) => a - b)).toEqual(ordre)
    expect(traces.at(-1)?.style).toBe('#1d4e89')
    expect(textes(traces)).toEqual(['2022', '2023', '01/01/21', '01/01/23', '01/06/23', '01/03/21', '01/03/22', 'Axa', 'Essai', '12/03/22 Mat 100%'])
  })

  it.each<[number, boolean]>([
    [0, false],
    [0.4, true],
  ])('during the animation (p = %s) shows only year labels, and note dots once started: %s', (p, points) => {
    const { traces, palette } = dessiner(p)
    expect(textes(traces)).toEqual(['2022', '2023'])
    expect(traces.some((t) => t.style === palette.contourPoint)).toBe(points)
    expect(traces.some((t) => t.style === palette.haloCroix || t.style === palette.niveaux.totale)).toBe(false)
    expect(traces.some((t) => t.dash === '3,2' && t.style === palette.echeance)).toBe(false)
    expect(traces.some((t) => t.style === palette.lienBord || t.style === palette.lienNote)).toBe(false)
    expect(traces.filter((t) => t.style === palette.ligneDebut || t.style === palette.ligneEffet).length).toBe(2)
  })

  it('grows the bars from their centre', () => {
    const { traces, m } = dessiner(0.5)
    const [barre] = traces.filter((t) => t.style === BARRE)
    const x1 = m.xDuJour(dayFromYMD(2021, 1, 1))
    const x2 = m.xDuJour(dayFromYMD(2023, 1, 1))
    expect(barre.minX).toBeCloseTo((x1 + x2) / 2 - (x2 - x1) / 4, 6)
    expect(barre.maxX).toBeCloseTo((x1 + x2) / 2 + (x2 - x1) / 4, 6)
  })

  it('draws no bar for a period under one pixel', () => {
    const { traces } = dessiner(1)
    expect(traces.filter((t) => t.style === BARRE).length).toBe(1)
  })

  it('draws claim leaders faint, more so in light mode, and crosses centred on the bar', () => {
    for (const [sombre, alpha] of [[true, 0.42], [false, 0.34]] as const) {
      const { traces, palette, d, m } = dessiner(1, sombre)
      const lien = traces.find((t) => t.op === 'stroke' && t.style === palette.niveaux.totale)
      expect(lien?.alpha).toBe(alpha)
      const croix = traces.filter((t) => t.op === 'stroke' && t.style === palette.niveaux.totale).at(-1)
      const x = m.xDuJour(dayFromYMD(2022, 3, 12))
      expect([croix?.minX, croix?.maxX, croix?.minY, croix?.maxY]).toEqual([x - 4.5, x + 4.5, d.milieuBarre - 4.5, d.milieuBarre + 4.5])
      expect(croix?.alpha).toBe(1)
    }
  })
})
