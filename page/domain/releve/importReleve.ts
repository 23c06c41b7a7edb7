// What one or several relevés put into a case, and how it meets what the case already holds.
// Several RIs of one client (successive insurers) make one history: their periods side by side,
// their claims once each, and the facts of the latest RI. Pure: the dialog shows the plan, the
// frame carries it out through the case's own operations.

import { normalizeCRM, normalizePlaque, parseDateFR } from '../formats'
import type { Periode, Sinistre } from '../lignesSaisies'
import type { Lu, PeriodeReleve, PropositionReleve } from './proposition'
import type { ReleveLu } from './relevesLus'

export const TYPES_AVEC_PART = ['Matériel', 'Corporel']
const LONGUEUR_INDICATIF = 20

export interface PeriodeImportee {
  debut: string
  fin: string
  echeance: string
  immat: string
  indicatif: string
}

export interface SinistreImporte {
  type: string
  date: string
  resp: string | null
}

export interface ImportReleve {
  periodes: PeriodeImportee[]
  sinistres: SinistreImporte[]
  // Correction keys of the validation column and the text each receives.
  corrections: Record<string, string>
  // The facts of each relevé, kept with the case for its checks and its sheet.
  releves: ReleveLu[]
}

// A value the broker left ticked, with his correction when he made one.
export type Retenu = <T>(chemin: string, v: Lu<T> | null) => T | null

const valeurDe: Retenu = (_, v) => (v ? v.valeur : null)

function cle(date: string): number {
  const [j, m, a] = date.split('/').map(Number)
  return Number.isFinite(a) ? a * 10000 + m * 100 + j : Number.MAX_SAFE_INTEGER
}

// The insurer's name as a period's note: at most 20 characters.
export function indicatifAssureur(nom: string | null): string {
  if (!nom) return ''
  const court = nom.replace(/\s+(?:assurances?|mutuelle|IARD|SA)$/i, '').trim()
  return (court.length >= 3 ? court : nom).slice(0, LONGUEUR_INDICATIF).trim()
}

function periode(p: PeriodeReleve, prefixe: string, indicatif: string, retenu: Retenu): PeriodeImportee | null {
  const debut = retenu(`${prefixe}.debut`, p.debut)
  const fin = retenu(`${prefixe}.fin`, p.fin)
  if (!debut && !fin) return null
  return {
    debut: debut ?? '',
    fin: fin ?? '',
    echeance: retenu(`${prefixe}.echeance`, p.echeance) ?? '',
    immat: normalizePlaque(retenu(`${prefixe}.immat`, p.immat) ?? ''),
    indicatif,
  }
}

function resiliationTexte(p: PeriodeReleve, prefixe: string, retenu: Retenu): string | null {
  const motif = retenu(`${prefixe}.motif`, p.motif)
  const date = retenu(`${prefixe}.resiliation`, p.resiliation) ?? retenu(`${prefixe}.fin`, p.fin)
  if (!motif) return null
  return date ? `${motif} (${date})` : motif
}

// The facts of one relevé as the broker kept them; null when it gave none of them.
function faitsReleve(p: PropositionReleve, k: number, retenu: Retenu, couvertes: readonly PeriodeImportee[], vehicule: ReleveLu['vehicule']): ReleveLu | null {
  const r = (chemin: string) => `${k}:${chemin}`
  const termine = p.periodes.map((pe, n) => ({ pe, n })).filter(({ pe, n }) => retenu(r(`periodes.${n}.motif`), pe.motif))
  const derniere = termine[termine.length - 1]
  const faits: ReleveLu = {
    assureur: retenu(r('assureur'), p.assureur) ?? '',
    arrete_au: retenu(r('dateArretee'), p.dateArretee) ?? '',
    motif_resiliation: derniere ? (retenu(r(`periodes.${derniere.n}.motif`), derniere.pe.motif) ?? '') : '',
    date_resiliation: derniere
      ? (retenu(r(`periodes.${derniere.n}.resiliation`), derniere.pe.resiliation) ?? retenu(r(`periodes.${derniere.n}.fin`), derniere.pe.fin) ?? '')
      : '',
    crm: p.coefficient ? normalizeCRM(retenu(r('coefficient.valeur'), p.coefficient.valeur) ?? '') : '',
    vehicule,
    periodes: couvertes.map((c) => ({ debut: c.debut, fin: c.fin })),
  }
  const vide = !faits.assureur && !faits.arrete_au && !faits.motif_resiliation && !faits.crm && faits.periodes.length === 0
  return vide ? null : faits
}

// `vehicule`: the history the case files the relevés under (its claims list and period type, and
// the licence and coefficient fields of that history).
export function importDesReleves(
  propositions: readonly PropositionReleve[],
  retenu: Retenu = valeurDe,
  vehicule: ReleveLu['vehicule'] = 'auto',
): ImportReleve {
  const releves: ReleveLu[] = []
  const periodes: PeriodeImportee[] = []
  const sinistres: SinistreImporte[] = []
  const corrections: Record<string, string> = {}
  // The latest RI gives the facts that change over time (coefficient, plate, termination).
  const ordre = propositions
    .map((p, k) => ({ p, k, date: cle(p.dateArretee?.valeur ?? '') }))
    .sort((a, b) => (a.date === b.date ? a.k - b.k : a.date === Number.MAX_SAFE_INTEGER ? -1 : b.date === Number.MAX_SAFE_INTEGER ? 1 : a.date - b.date))
  for (const { p, k } of ordre) {
    const r = (chemin: string) => `${k}:${chemin}`
    const indicatif = indicatifAssureur(retenu(r('assureur'), p.assureur))
    const couvertes: PeriodeImportee[] = []
    p.periodes.forEach((pe, n) => {
      const importee = periode(pe, r(`periodes.${n}`), indicatif, (c, v) => retenu(c, v))
      if (importee) couvertes.push(importee)
      if (importee && !periodes.some((q) => q.debut === importee.debut && q.fin === importee.fin)) periodes.push(importee)
      const resiliation = resiliationTexte(pe, r(`periodes.${n}`), retenu)
      if (resiliation) corrections.resiliation = resiliation
      const immat = retenu(r(`periodes.${n}.immat`), pe.immat)
      if (immat) corrections.immatriculation = normalizePlaque(immat)
    })
    p.sinistres.forEach((s, n) => {
      const date = retenu(r(`sinistres.${n}.date`), s.date)
      const type = retenu(r(`sinistres.${n}.type`), s.type) ?? 'Autres'
      if (!date) return
      const part = retenu(r(`sinistres.${n}.resp`), s.resp)
      const sinistre = { type, date, resp: TYPES_AVEC_PART.includes(type) && part ? part : null }
      if (!sinistres.some((q) => q.date === sinistre.date && q.type === sinistre.type)) sinistres.push(sinistre)
    })
    const nom = [retenu(r('souscripteur.nom'), p.souscripteur.nom), retenu(r('souscripteur.prenom'), p.souscripteur.prenom)].filter(Boolean).join(' ')
    if (nom) corrections.nom_souscripteur = nom
    const naissance = retenu(r('souscripteur.naissance'), p.souscripteur.naissance)
    if (naissance) corrections.date_naissance = naissance
    // The licence of the main driver, else of the first driver named.
    const principal = p.conducteurs.findIndex((c) => c.role?.valeur === 'principal')
    const c = principal >= 0 ? principal : 0
    const permis = p.conducteurs[c] ? retenu(r(`conducteurs.${c}.permisDate`), p.conducteurs[c].permisDate) : null
    if (permis) corrections[vehicule === 'moto' ? 'date_permis_moto' : 'date_permis'] = permis
    const crm = p.coefficient ? retenu(r('coefficient.valeur'), p.coefficient.valeur) : null
    if (crm) corrections[vehicule === 'moto' ? 'crm_declare_moto' : 'crm_declare'] = normalizeCRM(crm)
    const faits = faitsReleve(p, k, retenu, couvertes, vehicule)
    if (faits) releves.push(faits)
  }
  periodes.sort((a, b) => cle(a.debut) - cle(b.debut))
  sinistres.sort((a, b) => cle(a.date) - cle(b.date))
  return { periodes, sinistres, corrections, releves }
}

export interface Conflit {
  cle: string
  actuelle: string
  lue: string
}

export interface PlanImport {
  periodes: PeriodeImportee[]
  sinistres: SinistreImporte[]
  corrections: Record<string, string>
  // Typed values the RI contradicts: kept unless the broker chooses the RI's.
  conflits: Conflit[]
  // What the case already held and is not added twice.
  dejaPresents: number
  // The facts of each relevé read, stored with the case whatever was added.
  releves: ReleveLu[]
}

const memeJour = (a: string, b: string) => parseDateFR(a) !== null && parseDateFR(a) === parseDateFR(b)

// The case's periods and claims come as read at the door (../lignesSaisies); its corrections as stored.
export function planImport(
  imp: ImportReleve,
  periodesCas: readonly Periode[],
  sinistresCas: readonly Sinistre[],
  correctionsCas: Readonly<Record<string, unknown>>,
): PlanImport {
  let dejaPresents = 0
  const periodes = imp.periodes.filter((p) => {
    const present = periodesCas.some((l) => memeJour(l.debut, p.debut) && (p.fin === '' ? l.fin === '' : memeJour(l.fin, p.fin)))
    if (present) dejaPresents++
    return !present
  })
  const sinistres = imp.sinistres.filter((s) => {
    const present = sinistresCas.some((l) => l.type === s.type && memeJour(l.date, s.date))
    if (present) dejaPresents++
    return !present
  })
  const corrections: Record<string, string> = {}
  const conflits: Conflit[] = []
  for (const [k, lue] of Object.entries(imp.corrections)) {
    const actuelle = correctionsCas[k]
    const texte = typeof actuelle === 'string' ? actuelle.trim() : ''
    if (texte === '') corrections[k] = lue
    else if (texte === lue || memeJour(texte, lue)) dejaPresents++
    else conflits.push({ cle: k, actuelle: texte, lue })
  }
  return { periodes, sinistres, corrections, conflits, dejaPresents, releves: imp.releves }
}
