// The rows a broker types, periods of cover and claims, as the rules and the screen read them:
// every member a text. Stored rows come through these readers once, where they enter (a dossier's
// content is read in donneesLues); past them no code checks a member's type again. Member names
// are those stored in dossiers and never change.
//
//   nouvellePeriode()   an untouched period row: "auto", every text empty
//   periodeLue(v)       a stored period in normal form: members not readable as text become "",
//                       an entry that is no object an untouched row; other members kept as stored
//   periodesLues(v)     the rows of a stored list, in order and in the same places (a hole in the
//                       list an untouched row); [] for no list
//   sinistreLu(v)       a stored claim as read: its texts ("" when not readable), withdrawn only
//                       when stored as true
//   sinistresLus(v)     the claims of a stored list that are objects, in order; [] for no list

import { enTexte } from './formats'
import { estObjet } from './lecture'

export interface Periode {
  type: string
  debut: string
  fin: string
  indicatif: string
  echeance: string
  immat: string
}

export const TEXTES_PERIODE = ['debut', 'fin', 'indicatif', 'echeance', 'immat'] as const
export type TextePeriode = (typeof TEXTES_PERIODE)[number]

export function nouvellePeriode(): Periode {
  return { type: 'auto', debut: '', fin: '', indicatif: '', echeance: '', immat: '' }
}

export function periodeLue(v: unknown): Periode {
  if (!estObjet(v)) return nouvellePeriode()
  const lue: Periode = { ...v, type: enTexte(v.type), debut: '', fin: '', indicatif: '', echeance: '', immat: '' }
  for (const cle of TEXTES_PERIODE) lue[cle] = enTexte(v[cle])
  return lue
}

export function periodesLues(v: unknown): Periode[] {
  return Array.isArray(v) ? Array.from(v, (p) => periodeLue(p)) : []
}

export interface Sinistre {
  type: string
  date: string
  resp: string
  retire: boolean
}

export function sinistreLu(v: unknown): Sinistre {
  const o = estObjet(v) ? v : {}
  return { type: enTexte(o.type), date: enTexte(o.date), resp: enTexte(o.resp), retire: o.retire === true }
}

export function sinistresLus(v: unknown): Sinistre[] {
  return Array.isArray(v) ? v.filter(estObjet).map(sinistreLu) : []
}
