// The reader at the door of stored data. A backup restore or an older version
// can write any JSON back, so stored values are turned into well-formed shapes
// here once, and no rule re-checks `unknown` itself.
//
//   estObjet(v)          true for a plain object (not null, not a list)
//   objetOuVide(v)       v when it is a plain object, else a new empty object
//   champTexte(o, cle)   the member as text through enTexte ("" when missing or not readable)
//   listeDObjets(v)      the plain objects of a list, in order; [] when v is not a list

import { enTexte } from './formats'

export type Objet = Record<string, unknown>

export function estObjet(v: unknown): v is Objet {
  return typeof v === 'object' && v !== null && !Array.isArray(v)
}

export function objetOuVide(v: unknown): Objet {
  return estObjet(v) ? v : {}
}

export function champTexte(o: unknown, cle: string): string {
  return estObjet(o) ? enTexte(o[cle]) : ''
}

export function listeDObjets(v: unknown): Objet[] {
  return Array.isArray(v) ? v.filter(estObjet) : []
}
