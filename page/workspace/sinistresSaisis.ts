import { estObjet, type Objet } from '../domain/lecture'
import { sinistreLu, type Sinistre } from '../domain/lignesSaisies'
import type { Workspace } from './workspaceTypes'

// The claims typed in the validation columns, as a dossier stores them: two
// lists under the corrections, one per column.

export const CLE_SINISTRES_AUTO = 'sinistres_saisis'
export const CLE_SINISTRES_MOTO = 'sinistres_saisis_moto'

export interface SinistreSaisi {
  type: string
  date: string
  resp: string | null
  retire?: true
}

// The corrections object, created when the data has none. Stored data that is
// not a plain object (a text, a list) would swallow or reject every value
// typed, so it is replaced by an empty object.
export function correctionsPourEcrire(ws: Workspace): Objet {
  if (!estObjet(ws.data.corrections)) ws.data.corrections = {}
  return ws.data.corrections as Objet
}

// One line of a claim list: the stored claim and its position in the list.
export interface LigneSinistre {
  position: number
  sinistre: Objet
}

// The same line as shown: the claim read in normal form.
export interface LigneSinistreLue {
  position: number
  sinistre: Sinistre
}

// The claims of a list with their positions; entries that are not objects
// are skipped (their positions are kept, so a deletion hits the right one).
export function lignesSinistres(corrections: unknown, cle: string): LigneSinistre[] {
  const liste = estObjet(corrections) ? corrections[cle] : undefined
  if (!Array.isArray(liste)) return []
  const lignes: LigneSinistre[] = []
  liste.forEach((s: unknown, position) => {
    if (estObjet(s)) lignes.push({ position, sinistre: s })
  })
  return lignes
}

// The claims of a list as shown, each read in normal form, with their positions.
export function lignesSinistresLues(corrections: unknown, cle: string): LigneSinistreLue[] {
  return lignesSinistres(corrections, cle).map(({ position, sinistre }) => ({ position, sinistre: sinistreLu(sinistre) }))
}
