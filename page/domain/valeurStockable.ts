// Whether JSON values read from outside (a backup file, a stored text) can be kept in local
// storage and written again: nested no deeper than PROFONDEUR_MAX levels, and no longer together
// than TAILLE_MAX_CARACTERES characters of JSON text. A value past these limits is accepted by
// JSON.parse but makes every later write of its key fail (JSON.stringify runs out of stack) or
// cannot fit the storage at all.
//
// API (stable):
//   defautDeValeurs(valeurs)   'profondeur', 'taille' or null for values that can be stored
//   motifDeRefus(valeurs)      the French reason a restore of these values is refused, or null
//
// The walk keeps its own stack, so no depth of the input reaches the call stack, and it stops at
// the first limit passed, so a huge value costs no more than the limits.

export const PROFONDEUR_MAX = 64
// Twice what the window's storage holds (about 5.2 million characters): a backup of a full storage
// always passes, and what the storage cannot hold it refuses itself, the restore putting the old
// data back.
export const TAILLE_MAX_CARACTERES = 10_000_000

export type DefautValeur = 'profondeur' | 'taille'

export const TEXTE_TROP_PROFOND =
  `Restauration impossible : le fichier contient des données imbriquées sur plus de ${PROFONDEUR_MAX} niveaux. ` +
  'Les données actuelles sont conservées.'
export const TEXTE_TROP_VOLUMINEUX =
  'Restauration impossible : le fichier est trop volumineux pour le stockage local (plus de 10 millions de ' +
  'caractères). Les données actuelles sont conservées.'

export interface Limites {
  profondeur: number
  taille: number
}

const LIMITES: Limites = { profondeur: PROFONDEUR_MAX, taille: TAILLE_MAX_CARACTERES }

// Characters of a scalar's JSON text, near enough for a limit.
function tailleScalaire(v: unknown): number {
  if (typeof v === 'string') return v.length + 2
  if (typeof v === 'number' || typeof v === 'boolean') return String(v).length
  return 4
}

export function defautDeValeurs(valeurs: Iterable<unknown>, limites: Limites = LIMITES): DefautValeur | null {
  const pile: { valeur: unknown; profondeur: number }[] = []
  for (const valeur of valeurs) pile.push({ valeur, profondeur: 0 })
  let taille = 0
  while (pile.length > 0) {
    const { valeur, profondeur } = pile.pop() as { valeur: unknown; profondeur: number }
    if (typeof valeur !== 'object' || valeur === null) {
      taille += tailleScalaire(valeur)
    } else {
      if (profondeur + 1 > limites.profondeur) return 'profondeur'
      const membres = Array.isArray(valeur) ? (valeur as unknown[]) : Object.values(valeur)
      taille += 2 + membres.length
      if (!Array.isArray(valeur)) for (const cle of Object.keys(valeur)) taille += cle.length + 3
      if (taille > limites.taille) return 'taille'
      for (const membre of membres) pile.push({ valeur: membre, profondeur: profondeur + 1 })
    }
    if (taille > limites.taille) return 'taille'
  }
  return null
}

export function motifDeRefus(valeurs: Iterable<unknown>, limites: Limites = LIMITES): string | null {
  const defaut = defautDeValeurs(valeurs, limites)
  if (defaut === 'profondeur') return TEXTE_TROP_PROFOND
  if (defaut === 'taille') return TEXTE_TROP_VOLUMINEUX
  return null
}
