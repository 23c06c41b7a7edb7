// The model of one timeline strip: everything computed before a pixel is drawn. The window and the
// horizontal scale, the periods and claims shown, the month ticks, the date, anniversary, note and
// claim labels with the rows they take, and the rows used by each lane set. Rebuilt at every draw.
//
// Pure: text widths come from the `mesurer` function passed in (the canvas's, or a fixed-width one
// in tests). Inputs are stored data: entries that are not plain objects and lists that are not lists
// count as nothing, so the model never throws.

import { debutFenetre } from '../domain/coverage'
import { type Day, dayFromYMD, isDay, ymdOfDay } from '../domain/days'
import { formatDateShort, parseDateFR } from '../domain/formats'
import { estObjet, type Objet } from '../domain/lecture'
import { periodesLues, sinistreLu, sinistresLus, type Periode } from '../domain/lignesSaisies'
import { abrevSinistre, echeancesDansPeriode, niveauResp, type NiveauResp } from '../domain/sinistres'
import { ancrer, intervalleAutour, LaneSet, MARGE_AXE } from './lanes'
import { couperNote, LIGNES_NOTE } from './noteWrap'

export const IMMAT_SANS_PLAQUE = '_DEFAULT_'
export const LARGEUR_PAR_DEFAUT = 600
export const RANGS_NOTES = 3
export const RANGS_SINISTRES = 3

export const POLICE_ANNEE = '9px -apple-system,sans-serif'
export const POLICE_DATE = '8px -apple-system,sans-serif'
export const POLICE_NOTE = 'bold 9px -apple-system,sans-serif'
export const POLICE_SINISTRE = 'bold 8px -apple-system,sans-serif'

const MARGE_DATE = 2
const MARGE_ETIQUETTE = 3

export type Mesure = (texte: string, police: string) => number

export type FiltreFrise = 'auto' | 'moto' | null | undefined

export interface EntreesFrise {
  dateEffet: Day | null | undefined
  totalMonths: number
  periodes: unknown
  filterType?: FiltreFrise
  immatFilter?: string | null
  sinistres?: unknown
}

export interface PeriodeVisible {
  periode: Periode
  debut: Day
  fin: Day
  debutVisible: Day
  finVisible: Day
}

export interface MarqueSinistre {
  date: Day
  type: string
  niveau: NiveauResp
  resp: string
}

export interface Graduation {
  x: number
  janvier: boolean
  annee: number
}

export interface EtiquetteBord {
  x: number
  anchor: number
  label: string
}

export interface MarqueEcheance {
  x: number
  anchor: number | null
  label: string
}

export interface EtiquetteNote {
  dotX: number
  anchor: number
  lignes: string[]
  dessus: boolean
  rang: number
}

export interface EtiquetteSinistre {
  x: number
  anchor: number | null
  label: string
  rang: number
  niveau: NiveauResp
}

// Rows used in each lane set that moves the vertical layout (A, B and C of the drawing).
export interface RangsUtilises {
  notesDessus: number
  notesDessous: number
  sinistres: number
}

export interface ModeleFrise {
  debutFenetre: Day
  finFenetre: Day
  largeur: number
  W: number
  periodes: PeriodeVisible[]
  sinistres: MarqueSinistre[]
  graduations: Graduation[]
  bords: EtiquetteBord[]
  echeances: MarqueEcheance[]
  notes: EtiquetteNote[]
  etiquettesSinistres: EtiquetteSinistre[]
  rangs: RangsUtilises
  xDuJour: (jour: Day) => number
}

// The strip width: its rendered width rounded, else its container's inner width, else 600.
export function largeurBande(largeurRendue: number, largeurConteneur: number): number {
  const propre = Math.round(Number.isFinite(largeurRendue) ? largeurRendue : 0)
  if (propre > 0) return propre
  const conteneur = Math.round(Number.isFinite(largeurConteneur) ? largeurConteneur : 0)
  return conteneur > 0 ? conteneur : LARGEUR_PAR_DEFAUT
}

interface Fenetre {
  debut: Day
  fin: Day
}

export function fenetreFrise(dateEffet: Day | null | undefined, totalMonths: number): Fenetre | null {
  if (!isDay(dateEffet)) return null
  const debut = debutFenetre(dateEffet, totalMonths)
  if (debut === null || dateEffet - debut <= 0) return null
  return { debut, fin: dateEffet }
}

function echelle(fenetre: Fenetre, W: number): (jour: Day) => number {
  const span = fenetre.fin - fenetre.debut
  return (jour) => MARGE_AXE + Math.min(1, Math.max(0, (jour - fenetre.debut) / span)) * W
}

function passePlaque(periode: Periode, immatFilter: string | null | undefined): boolean {
  if (typeof immatFilter !== 'string') return true
  const plaque = periode.immat.trim().toUpperCase()
  if (immatFilter === IMMAT_SANS_PLAQUE) return plaque === ''
  return plaque === immatFilter.toUpperCase()
}

export function periodesVisibles(entrees: EntreesFrise, fenetre: Fenetre): PeriodeVisible[] {
  const visibles: PeriodeVisible[] = []
  for (const periode of periodesLues(entrees.periodes)) {
    const debut = parseDateFR(periode.debut)
    const fin = parseDateFR(periode.fin)
    if (debut === null || fin === null || fin <= debut) continue
    if (entrees.filterType && periode.type !== entrees.filterType) continue
    if (!passePlaque(periode, entrees.immatFilter)) continue
    if (fin <= fenetre.debut || debut >= fenetre.fin) continue
    visibles.push({
      periode,
      debut,
      fin,
      debutVisible: Math.max(debut, fenetre.debut),
      finVisible: Math.min(fin, fenetre.fin),
    })
  }
  return visibles
}

// Claims inside the window, earliest first (a stable sort keeps the list order on one day).
// Withdrawn claims never show, whatever date a stored record carries.
export function marquesSinistres(sinistres: unknown, fenetre: Fenetre): MarqueSinistre[] {
  const marques: MarqueSinistre[] = []
  for (const sinistre of sinistresLus(sinistres)) {
    if (sinistre.retire) continue
    const date = parseDateFR(sinistre.date.trim())
    if (date === null || date < fenetre.debut || date > fenetre.fin) continue
    const resp = sinistre.resp.trim()
    marques.push({ date, type: sinistre.type, niveau: niveauResp(resp), resp })
  }
  return marques.sort((a, b) => a.date - b.date)
}

// The plate whose period covers the day, the first of `plaques` in their order; null when none does.
function plaqueDuJour(jour: Day, periodes: readonly Periode[], plaques: readonly string[]): string | null {
  for (const plaque of plaques) {
    const couvre = periodes.some((p) => {
      if (!passePlaque(p, plaque)) return false
      const debut = parseDateFR(p.debut)
      const fin = parseDateFR(p.fin)
      return debut !== null && fin !== null && debut < fin && debut <= jour && jour <= fin
    })
    if (couvre) return plaque
  }
  return null
}

// The claims of each plate's strip, in the order of `plaques`: a claim goes on the strip of the plate
// whose period covers its day; one that no plate covers (or whose day does not read) goes on the
// first strip. Every claim lands on exactly one strip.
export function sinistresParPlaque(sinistres: unknown, periodes: unknown, plaques: readonly string[]): Objet[][] {
  const parBande: Objet[][] = plaques.map(() => [])
  if (plaques.length === 0) return parBande
  const lues = periodesLues(periodes)
  for (const sinistre of Array.isArray(sinistres) ? sinistres.filter(estObjet) : []) {
    const jour = parseDateFR(sinistreLu(sinistre).date.trim())
    const plaque = jour === null ? null : plaqueDuJour(jour, lues, plaques)
    parBande[plaque === null ? 0 : plaques.indexOf(plaque)].push(sinistre)
  }
  return parBande
}

// Every first of a month after the window start's month and strictly before the effective date.
function graduations(fenetre: Fenetre, xDuJour: (jour: Day) => number): Graduation[] {
  const resultat: Graduation[] = []
  const { y, m } = ymdOfDay(fenetre.debut)
  for (let k = 1; ; k++) {
    const jour = dayFromYMD(y, m + k, 1)
    if (jour >= fenetre.fin) break
    const { y: annee, m: mois } = ymdOfDay(jour)
    resultat.push({ x: xDuJour(jour), janvier: mois === 1, annee })
  }
  return resultat
}

interface Contexte {
  fenetre: Fenetre
  W: number
  xDuJour: (jour: Day) => number
  mesurer: Mesure
}

function etiquettesBords(periodes: PeriodeVisible[], ctx: Contexte): EtiquetteBord[] {
  const voie = new LaneSet()
  const resultat: EtiquetteBord[] = []
  const placer = (jour: Day): void => {
    const label = formatDateShort(jour)
    const h = ctx.mesurer(label, POLICE_DATE) / 2 + MARGE_DATE
    const x = ctx.xDuJour(jour)
    const anchor = ancrer(x, h, ctx.W)
    if (voie.essayer(intervalleAutour(anchor, h), 0)) resultat.push({ x, anchor, label })
  }
  for (const p of periodes) {
    if (ctx.fenetre.debut <= p.debut && p.debut < ctx.fenetre.fin) placer(p.debut)
    if (ctx.fenetre.debut < p.fin && p.fin <= ctx.fenetre.fin) placer(p.fin)
  }
  return resultat
}

function marquesEcheances(periodes: PeriodeVisible[], ctx: Contexte): MarqueEcheance[] {
  const voie = new LaneSet()
  const resultat: MarqueEcheance[] = []
  for (const p of periodes) {
    for (const jour of echeancesDansPeriode(p.debutVisible, p.finVisible, p.periode.echeance)) {
      const label = formatDateShort(jour)
      const h = ctx.mesurer(label, POLICE_DATE) / 2 + MARGE_DATE
      const x = ctx.xDuJour(jour)
      const anchor = ancrer(x, h, ctx.W)
      const place = voie.essayer(intervalleAutour(anchor, h), 0)
      resultat.push({ x, anchor: place ? anchor : null, label })
    }
  }
  return resultat
}

interface VoiesNotes {
  dessous: LaneSet
  dessus: LaneSet
}

function placerNote(lignes: string[], dotX: number, ctx: Contexte, voies: VoiesNotes): EtiquetteNote | null {
  const plusLarge = Math.max(...lignes.map((ligne) => ctx.mesurer(ligne, POLICE_NOTE)))
  const h = plusLarge / 2 + MARGE_ETIQUETTE
  const anchor = ancrer(dotX, h, ctx.W)
  const intervalle = intervalleAutour(anchor, h)
  for (let rang = 0; rang < RANGS_NOTES; rang++) {
    for (const dessus of [false, true]) {
      const voie = dessus ? voies.dessus : voies.dessous
      if (voie.essayer(intervalle, rang, lignes.length)) return { dotX, anchor, lignes, dessus, rang }
    }
  }
  return null
}

function etiquettesNotes(periodes: PeriodeVisible[], ctx: Contexte, voies: VoiesNotes): EtiquetteNote[] {
  const resultat: EtiquetteNote[] = []
  const mesurerLigne = (texte: string): number => ctx.mesurer(texte, POLICE_NOTE)
  for (const p of periodes) {
    const texte = p.periode.indicatif.trim()
    if (texte === '') continue
    const lignes = couperNote(texte, mesurerLigne).slice(0, LIGNES_NOTE)
    if (lignes.length === 0) continue
    const note = placerNote(lignes, ctx.xDuJour(p.finVisible), ctx, voies)
    if (note) resultat.push(note)
  }
  return resultat
}

export function texteSinistre(marque: MarqueSinistre): string {
  const debut = `${formatDateShort(marque.date)} ${abrevSinistre(marque.type)}`
  return marque.resp === '' ? debut : `${debut} ${marque.resp}`
}

function etiquettesSinistres(marques: MarqueSinistre[], ctx: Contexte, voie: LaneSet): EtiquetteSinistre[] {
  return marques.map((marque) => {
    const label = texteSinistre(marque)
    const h = ctx.mesurer(label, POLICE_SINISTRE) / 2 + MARGE_ETIQUETTE
    const x = ctx.xDuJour(marque.date)
    const anchor = ancrer(x, h, ctx.W)
    const intervalle = intervalleAutour(anchor, h)
    for (let rang = 0; rang < RANGS_SINISTRES; rang++) {
      if (voie.essayer(intervalle, rang)) return { x, anchor, label, rang, niveau: marque.niveau }
    }
    return { x, anchor: null, label, rang: 0, niveau: marque.niveau }
  })
}

// The model of one strip of the given width, or null when there is nothing to draw (no effective
// date, or a window that is not positive).
export function construireModele(entrees: EntreesFrise, largeur: number, mesurer: Mesure): ModeleFrise | null {
  const fenetre = fenetreFrise(entrees.dateEffet, entrees.totalMonths)
  if (fenetre === null) return null
  const W = largeur - 2 * MARGE_AXE
  const xDuJour = echelle(fenetre, W)
  const ctx: Contexte = { fenetre, W, xDuJour, mesurer }
  const periodes = periodesVisibles(entrees, fenetre)
  const sinistres = marquesSinistres(entrees.sinistres, fenetre)
  const voiesNotes: VoiesNotes = { dessous: new LaneSet(), dessus: new LaneSet() }
  const voieSinistres = new LaneSet()
  const bords = etiquettesBords(periodes, ctx)
  const echeances = marquesEcheances(periodes, ctx)
  const notes = etiquettesNotes(periodes, ctx, voiesNotes)
  const etiquettes = etiquettesSinistres(sinistres, ctx, voieSinistres)
  return {
    debutFenetre: fenetre.debut,
    finFenetre: fenetre.fin,
    largeur,
    W,
    periodes,
    sinistres,
    graduations: graduations(fenetre, xDuJour),
    bords,
    echeances,
    notes,
    etiquettesSinistres: etiquettes,
    rangs: {
      notesDessus: voiesNotes.dessus.rangsUtilises(),
      notesDessous: voiesNotes.dessous.rangsUtilises(),
      sinistres: voieSinistres.rangsUtilises(),
    },
    xDuJour,
  }
}
