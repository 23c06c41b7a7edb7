// Painting of one strip from its model, in CSS pixels (the caller has scaled the context to the
// device pixel ratio). Layers in order: track, month ticks, bars, anniversary ticks, leaders, texts,
// note dots, claim crosses, window lines. `p` is the grow progress: bars grow from their centre while
// p < 1; dates, leaders, anniversary ticks and crosses wait for p = 1; year labels always show.

import { baseLigneNote, baseRangSinistre, type Disposition, finLienNote, HAUTEUR_BARRE, RAYON_POINT } from './friseLayout'
import { POLICE_ANNEE, POLICE_DATE, POLICE_NOTE, POLICE_SINISTRE, type ModeleFrise } from './friseModel'
import { MARGE_AXE } from './lanes'
import type { PaletteFrise } from './friseColors'

export type Contexte2D = Pick<
  CanvasRenderingContext2D,
  | 'beginPath'
  | 'moveTo'
  | 'lineTo'
  | 'arcTo'
  | 'arc'
  | 'closePath'
  | 'fill'
  | 'stroke'
  | 'fillText'
  | 'setLineDash'
  | 'fillStyle'
  | 'strokeStyle'
  | 'lineWidth'
  | 'lineCap'
  | 'font'
  | 'textAlign'
  | 'textBaseline'
  | 'globalAlpha'
>

interface Peinture {
  ctx: Contexte2D
  m: ModeleFrise
  d: Disposition
  c: PaletteFrise
}

function rectangleArrondi(ctx: Contexte2D, x: number, y: number, w: number, h: number, r: number): void {
  const rayon = Math.min(r, w / 2, h / 2)
  ctx.beginPath()
  ctx.moveTo(x + rayon, y)
  ctx.arcTo(x + w, y, x + w, y + h, rayon)
  ctx.arcTo(x + w, y + h, x, y + h, rayon)
  ctx.arcTo(x, y + h, x, y, rayon)
  ctx.arcTo(x, y, x + w, y, rayon)
  ctx.closePath()
}

function trait(ctx: Contexte2D, x1: number, y1: number, x2: number, y2: number): void {
  ctx.beginPath()
  ctx.moveTo(x1, y1)
  ctx.lineTo(x2, y2)
  ctx.stroke()
}

function texte(ctx: Contexte2D, police: string, couleur: string, contenu: string, x: number, y: number): void {
  ctx.font = police
  ctx.fillStyle = couleur
  ctx.fillText(contenu, x, y)
}

function piste({ ctx, m, d, c }: Peinture): void {
  ctx.fillStyle = c.piste
  rectangleArrondi(ctx, MARGE_AXE, d.hautBarre, m.W, HAUTEUR_BARRE, 4)
  ctx.fill()
}

function graduations({ ctx, m, d, c }: Peinture): void {
  for (const g of m.graduations) {
    const depasse = g.janvier ? 8 : 4
    ctx.lineWidth = g.janvier ? 1.5 : 0.8
    ctx.strokeStyle = g.janvier ? c.graduationJanvier : c.graduationMois
    trait(ctx, g.x, d.hautBarre - depasse, g.x, d.basBarre + depasse)
  }
}

function barres({ ctx, m, d }: Peinture, couleur: string, p: number): void {
  ctx.fillStyle = couleur
  for (const periode of m.periodes) {
    const x1 = m.xDuJour(periode.debutVisible)
    const x2 = m.xDuJour(periode.finVisible)
    if (x2 - x1 < 1) continue
    const centre = (x1 + x2) / 2
    const demi = ((x2 - x1) / 2) * p
    const gauche = Math.max(MARGE_AXE, centre - demi)
    const droite = Math.min(MARGE_AXE + m.W, centre + demi)
    if (droite - gauche < 0.5) continue
    rectangleArrondi(ctx, gauche, d.hautBarre, droite - gauche, HAUTEUR_BARRE, 2)
    ctx.fill()
  }
}

function traitsEcheances({ ctx, m, d, c }: Peinture): void {
  ctx.setLineDash([3, 2])
  ctx.lineWidth = 1.5
  ctx.strokeStyle = c.echeance
  for (const e of m.echeances) trait(ctx, e.x, d.hautBarre - 3, e.x, d.basBarre + 3)
  ctx.setLineDash([])
}

function liens({ ctx, m, d, c }: Peinture): void {
  ctx.lineWidth = 0.8
  ctx.strokeStyle = c.lienBord
  for (const b of m.bords) trait(ctx, b.x, d.hautBarre - 1, b.x, d.baseBords + 2)
  ctx.strokeStyle = c.lienEcheance
  for (const e of m.echeances) if (e.anchor !== null) trait(ctx, e.x, d.basBarre + 4, e.x, d.baseEcheances - 9)
  ctx.strokeStyle = c.lienNote
  for (const n of m.notes) {
    const depart = n.dessus ? d.milieuBarre - RAYON_POINT : d.milieuBarre + RAYON_POINT
    trait(ctx, n.dotX, depart, n.dotX, finLienNote(d, n))
  }
  ctx.globalAlpha = c.opaciteLienSinistre
  for (const s of m.etiquettesSinistres) {
    if (s.anchor === null) continue
    ctx.strokeStyle = c.niveaux[s.niveau]
    trait(ctx, s.x, d.basBarre + 4, s.x, baseRangSinistre(d, s.rang) - 7)
  }
  ctx.globalAlpha = 1
}

function anneesTextes({ ctx, m, d, c }: Peinture): void {
  for (const g of m.graduations) if (g.janvier) texte(ctx, POLICE_ANNEE, c.annee, String(g.annee), g.x, d.baseAnnees)
}

function etiquettes({ ctx, m, d, c }: Peinture): void {
  for (const b of m.bords) texte(ctx, POLICE_DATE, c.bord, b.label, b.anchor, d.baseBords)
  for (const e of m.echeances) if (e.anchor !== null) texte(ctx, POLICE_DATE, c.echeance, e.label, e.anchor, d.baseEcheances)
  for (const n of m.notes) {
    n.lignes.forEach((ligne, j) => texte(ctx, POLICE_NOTE, c.texteNote, ligne, n.anchor, baseLigneNote(d, n, j)))
  }
  for (const s of m.etiquettesSinistres) {
    if (s.anchor !== null) texte(ctx, POLICE_SINISTRE, c.niveaux[s.niveau], s.label, s.anchor, baseRangSinistre(d, s.rang))
  }
}

function points({ ctx, m, d, c }: Peinture): void {
  ctx.lineWidth = 1.5
  for (const n of m.notes) {
    ctx.beginPath()
    ctx.arc(n.dotX, d.milieuBarre, RAYON_POINT, 0, Math.PI * 2)
    ctx.fillStyle = c.fondPoint
    ctx.fill()
    ctx.strokeStyle = c.contourPoint
    ctx.stroke()
  }
}

function croix(ctx: Contexte2D, x: number, y: number): void {
  ctx.beginPath()
  ctx.moveTo(x - 4.5, y - 4.5)
  ctx.lineTo(x + 4.5, y + 4.5)
  ctx.moveTo(x + 4.5, y - 4.5)
  ctx.lineTo(x - 4.5, y + 4.5)
  ctx.stroke()
}

function croixSinistres({ ctx, m, d, c }: Peinture): void {
  ctx.lineCap = 'round'
  for (const s of m.sinistres) {
    const x = m.xDuJour(s.date)
    ctx.lineWidth = 4
    ctx.strokeStyle = c.haloCroix
    croix(ctx, x, d.milieuBarre)
    ctx.lineWidth = 2
    ctx.strokeStyle = c.niveaux[s.niveau]
    croix(ctx, x, d.milieuBarre)
  }
  ctx.lineCap = 'butt'
}

function lignesFenetre({ ctx, m, d, c }: Peinture): void {
  ctx.setLineDash([3, 2])
  ctx.lineWidth = 1.5
  ctx.strokeStyle = c.ligneDebut
  trait(ctx, MARGE_AXE, d.hautBarre - 6, MARGE_AXE, d.basBarre + 6)
  ctx.setLineDash([])
  ctx.lineWidth = 2
  ctx.strokeStyle = c.ligneEffet
  trait(ctx, MARGE_AXE + m.W, d.hautBarre - 6, MARGE_AXE + m.W, d.basBarre + 6)
}

export interface OptionsDessin {
  couleurBarre: string
  p: number
}

export function dessinerFrise(
  ctx: Contexte2D,
  m: ModeleFrise,
  d: Disposition,
  c: PaletteFrise,
  { couleurBarre, p }: OptionsDessin,
): void {
  const peinture: Peinture = { ctx, m, d, c }
  ctx.textAlign = 'center'
  ctx.textBaseline = 'alphabetic'
  piste(peinture)
  graduations(peinture)
  barres(peinture, couleurBarre, p)
  if (p >= 1) {
    traitsEcheances(peinture)
    liens(peinture)
  }
  anneesTextes(peinture)
  if (p >= 1) etiquettes(peinture)
  if (p > 0) points(peinture)
  if (p >= 1) croixSinistres(peinture)
  lignesFenetre(peinture)
}
