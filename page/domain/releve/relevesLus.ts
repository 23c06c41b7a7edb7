// The facts of each relevé imported into a case, kept with the case under `releves_lus` of its
// corrections: the insurer, the "arrêté au" date, the termination, the coefficient the RI declares
// and the periods it covered. The checks of the validation column and the printed sheet read them
// back through `lireRelevesLus`, the one reader at the door: stored data is untrusted, so anything
// of the wrong shape reads as nothing and no text grows past its bound.

import { formatDateFR, normalizeCRM, parseDateFR } from '../formats'
import { estObjet, listeDObjets, type Objet } from '../lecture'
import type { MotifResiliation } from './motifs'

export const CLE_RELEVES_LUS = 'releves_lus'
// A case draws on a few relevés; more than this is damage, not history.
export const MAX_RELEVES_LUS = 20
const MAX_PERIODES = 40
const LONGUEUR_ASSUREUR = 80

const MOTIFS: readonly MotifResiliation[] = [
  'échéance',
  'non-paiement',
  'sinistralité',
  'vente',
  'loi Hamon',
  "demande de l'assuré",
  'changement de véhicule',
  'fausse déclaration',
  'décès',
  'destruction du véhicule',
  'autre',
]

export interface PeriodeCouverte {
  debut: string
  // "" while the cover runs on.
  fin: string
}

// Stored members in lower snake case; dates as dd/mm/yyyy, "" when the RI did not give them.
export interface ReleveLu {
  assureur: string
  arrete_au: string
  motif_resiliation: MotifResiliation | ''
  date_resiliation: string
  // "0.68", or "" when the RI gives no coefficient.
  crm: string
  // The history the relevé was imported into.
  vehicule: 'auto' | 'moto'
  periodes: PeriodeCouverte[]
}

function date(v: unknown): string {
  return typeof v === 'string' ? formatDateFR(parseDateFR(v)) : ''
}

function coefficient(v: unknown): string {
  if (typeof v !== 'string') return ''
  const n = normalizeCRM(v)
  return /^\d\.\d\d$/.test(n) ? n : ''
}

function periode(o: Objet): PeriodeCouverte | null {
  const p = { debut: date(o.debut), fin: date(o.fin) }
  return p.debut === '' && p.fin === '' ? null : p
}

function releve(o: Objet): ReleveLu {
  const motif = MOTIFS.find((m) => m === o.motif_resiliation)
  return {
    assureur: typeof o.assureur === 'string' ? o.assureur.trim().slice(0, LONGUEUR_ASSUREUR) : '',
    arrete_au: date(o.arrete_au),
    motif_resiliation: motif ?? '',
    date_resiliation: date(o.date_resiliation),
    crm: coefficient(o.crm),
    vehicule: o.vehicule === 'moto' ? 'moto' : 'auto',
    periodes: listeDObjets(o.periodes)
      .slice(0, MAX_PERIODES)
      .map(periode)
      .filter((p): p is PeriodeCouverte => p !== null),
  }
}

// The relevés stored in a case's corrections, well formed; [] when there are none or they are damaged.
export function lireRelevesLus(corrections: unknown): ReleveLu[] {
  if (!estObjet(corrections)) return []
  return listeDObjets(corrections[CLE_RELEVES_LUS]).slice(-MAX_RELEVES_LUS).map(releve)
}

const memeReleve = (a: ReleveLu, b: ReleveLu) => a.assureur === b.assureur && a.arrete_au === b.arrete_au

// The stored list after an import: a relevé read again replaces its earlier facts; the oldest go
// first past the bound.
export function ajouterRelevesLus(existants: readonly ReleveLu[], nouveaux: readonly ReleveLu[]): ReleveLu[] {
  const gardes = existants.filter((e) => !nouveaux.some((n) => memeReleve(e, n)))
  return [...gardes, ...nouveaux].slice(-MAX_RELEVES_LUS)
}

// The relevé a period was read from: the latest one that covered the same days.
export function releveDeLaPeriode(releves: readonly ReleveLu[], debut: string, fin: string): ReleveLu | null {
  const d = date(debut)
  const f = date(fin)
  if (d === '') return null
  for (let k = releves.length - 1; k >= 0; k--) {
    if (releves[k].periodes.some((p) => p.debut === d && p.fin === f)) return releves[k]
  }
  return null
}

// "relevé Cap Horizon arrêté au 12/05/2026": how the checks and the sheet name a relevé.
export function nomReleve(r: ReleveLu): string {
  return ['relevé', r.assureur, r.arrete_au ? `arrêté au ${r.arrete_au}` : ''].filter(Boolean).join(' ')
}

// "Boréal Assurances, arrêté au 10/05/2026": where a period of the printed sheet was read.
export function origineReleve(r: ReleveLu): string {
  return [r.assureur || 'Relevé', r.arrete_au ? `arrêté au ${r.arrete_au}` : ''].filter(Boolean).join(', ')
}
