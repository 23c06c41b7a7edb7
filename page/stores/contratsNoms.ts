import { normaliserReference } from '../domain/reference'

// The references dossiers are stored under, for references read from outside (a backup file, the
// key of earlier versions, a dossier key written before references were checked there): each one
// in normal form, and no two the same, so that no dossier hides another and an operation on one
// reference reaches exactly one dossier.
//
// API (stable):
//   REFERENCE_VIDE                 the reference given to a dossier whose reference is blank
//   nomsStockes(brutes)            raw reference -> the reference it is stored under. A reference
//                                  already in normal form keeps it; any other takes its normal form
//                                  unless that is taken, else the normal form followed by
//                                  "-DOUBLON-2", "-DOUBLON-3"… (the first free one). Depends on the
//                                  set and order of `brutes` only, and gives each reference itself
//                                  when all are in normal form and distinct: a move interrupted and
//                                  started again names every dossier as the first run did.
//   estNormale(ref)                whether a reference is in normal form (and not blank)
//   nomDoublon(base, n)            the n-th reference of a normal form taken n - 1 times

export const REFERENCE_VIDE = 'SANS-REFERENCE'
const SUFFIXE_DOUBLON = '-DOUBLON-'

export function nomDoublon(base: string, n: number): string {
  return `${base}${SUFFIXE_DOUBLON}${n}`
}

export function estNormale(ref: string): boolean {
  return ref !== '' && normaliserReference(ref) === ref
}

export function nomsStockes(brutes: Iterable<string>): Map<string, string> {
  const liste = [...brutes]
  const noms = new Map<string, string>()
  const pris = new Set<string>()
  for (const brute of liste) {
    if (estNormale(brute) && !pris.has(brute)) {
      noms.set(brute, brute)
      pris.add(brute)
    }
  }
  for (const brute of liste) {
    if (noms.has(brute)) continue
    const base = normaliserReference(brute) || REFERENCE_VIDE
    let nom = base
    for (let n = 2; pris.has(nom); n++) nom = nomDoublon(base, n)
    noms.set(brute, nom)
    pris.add(nom)
  }
  return noms
}
