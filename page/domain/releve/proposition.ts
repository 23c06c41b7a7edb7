// What the reader of a relevé d'information proposes: every value with the line it was read from,
// and a reason when the reader is not sure of it. The broker confirms or corrects each value before
// anything reaches the case.

import type { TypeSinistre } from './natures'
import type { MotifResiliation } from './motifs'

// The line a value was read from: its position (from 1) among the lines read, and its text.
export interface Source {
  ligne: number
  texte: string
}

export interface Lu<T> {
  valeur: T
  source: Source
  // Why the value may be wrong (two candidates, a label not known, a guessed century...).
  incertain?: string
  // The other candidates met, when there were several.
  autres?: T[]
}

export type RoleConducteur = 'principal' | 'secondaire'
export type PartResponsabilite = '0%' | '50%' | '100%'

export interface PersonneReleve {
  nom: Lu<string> | null
  prenom: Lu<string> | null
  naissance: Lu<string> | null
}

export interface ConducteurReleve extends PersonneReleve {
  role: Lu<RoleConducteur> | null
  permisDate: Lu<string> | null
  permisNumero: Lu<string> | null
}

export interface PeriodeReleve {
  debut: Lu<string> | null
  // A null value: the contract is still running ("en cours").
  fin: Lu<string | null> | null
  echeance: Lu<string> | null
  immat: Lu<string> | null
  vehicule: Lu<string> | null
  resiliation: Lu<string> | null
  motif: Lu<MotifResiliation> | null
}

export interface SinistreReleve {
  date: Lu<string>
  type: Lu<TypeSinistre> | null
  resp: Lu<PartResponsabilite> | null
  conducteur: Lu<string> | null
}

export interface CoefficientReleve {
  // "0.68": the form of the coefficient fields.
  valeur: Lu<string>
  date: Lu<string> | null
}

export interface PropositionReleve {
  assureur: Lu<string> | null
  dateArretee: Lu<string> | null
  souscripteur: PersonneReleve
  conducteurs: ConducteurReleve[]
  periodes: PeriodeReleve[]
  coefficient: CoefficientReleve | null
  sinistres: SinistreReleve[]
  // Input was cut to the reader's bounds.
  tronque: boolean
}

export function personneVide(): PersonneReleve {
  return { nom: null, prenom: null, naissance: null }
}

export function conducteurVide(): ConducteurReleve {
  return { ...personneVide(), role: null, permisDate: null, permisNumero: null }
}

export function periodeVide(): PeriodeReleve {
  return { debut: null, fin: null, echeance: null, immat: null, vehicule: null, resiliation: null, motif: null }
}

export function propositionVide(): PropositionReleve {
  return {
    assureur: null,
    dateArretee: null,
    souscripteur: personneVide(),
    conducteurs: [],
    periodes: [],
    coefficient: null,
    sinistres: [],
    tronque: false,
  }
}

export function estVide(p: PropositionReleve): boolean {
  return valeursLues(p).length === 0
}

// Every value of a proposal under a path ("periodes.0.debut"), in reading order of the fields.
export function valeursLues(p: PropositionReleve): Array<[string, Lu<unknown>]> {
  const out: Array<[string, Lu<unknown>]> = []
  const walk = (prefix: string, o: object) => {
    for (const [k, v] of Object.entries(o)) {
      if (v === null || typeof v !== 'object') continue
      if ('source' in v && 'valeur' in v) out.push([prefix + k, v as Lu<unknown>])
      else walk(`${prefix}${k}.`, v)
    }
  }
  walk('', p)
  return out
}
