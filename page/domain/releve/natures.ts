// The nature of a claim as an RI writes it, mapped onto the claim types of the claims entry.

import { ABREV_SINISTRE } from '../sinistres'

// The claim types of the claims entry, in the order it offers them.
export const TYPES_SINISTRE_RELEVE = Object.keys(ABREV_SINISTRE) as readonly string[]
export type TypeSinistre = 'Matériel' | 'Corporel' | 'Incendie' | 'Bris de glace' | 'Vol' | 'Tentative de vol' | 'Autres'

// Tried in order: the first pattern found in the text gives the type. "tentative de vol" before "vol",
// bodily harm before material damage.
const NATURES: ReadonlyArray<readonly [RegExp, TypeSinistre]> = [
  [/tentative\s+de\s+vol|attempted\s+theft/i, 'Tentative de vol'],
  [/\bvol\b|\btheft\b/i, 'Vol'],
  [/bris\s+de\s+glaces?|bris\s+glaces?|\bglass\b|pare[\s-]?brise/i, 'Bris de glace'],
  [/incendie|\bfire\b/i, 'Incendie'],
  [/corporel|bodily|\bblessures?\b/i, 'Corporel'],
  [/mat[ée]riel|collision|accrochage|carrosserie|material\s+damage|property\s+damage|d[ée]g[aâ]ts?\s+mat/i, 'Matériel'],
  // The short names of the claim types, as portals and the timeline write them.
  [/^(?:TENT\.?\s*VOL|TENTVOL)$/i, 'Tentative de vol'],
  [/(?<![\p{L}])(?:MAT|MATR)(?![\p{L}])/u, 'Matériel'],
  [/(?<![\p{L}])CORP(?![\p{L}])/u, 'Corporel'],
  [/(?<![\p{L}])(?:BDG|BG)(?![\p{L}])/u, 'Bris de glace'],
  [/(?<![\p{L}])INC(?![\p{L}])/u, 'Incendie'],
  [/catastrophe\s+naturelle|temp[êe]te|gr[êe]le|vandalisme|inondation|[ée]v[ée]nements?\s+climatiques|natural\s+disaster|\bstorm\b/i, 'Autres'],
]

// Words that say "a claim" without saying which: taken as "Autres" but marked uncertain.
const NATURE_VAGUE = /\baccident\b|\bsinistre\b|dommages?|\bclaim\b|\bautres?\b|\bRC\b/i

export interface NatureLue {
  type: TypeSinistre
  incertain?: string
  autres?: TypeSinistre[]
}

export function lireNature(texte: string): NatureLue | null {
  const trouvees: TypeSinistre[] = []
  for (const [motif, type] of NATURES) {
    // "Tentative de vol" contains "vol": the second reading is not another nature.
    if (motif.test(texte) && !(type === 'Vol' && trouvees.includes('Tentative de vol'))) trouvees.push(type)
  }
  if (trouvees.length === 1) return { type: trouvees[0] }
  // Material and bodily damage together is one claim with bodily harm.
  if (trouvees.length === 2 && trouvees.includes('Corporel') && trouvees.includes('Matériel')) return { type: 'Corporel' }
  if (trouvees.length > 1) return { type: trouvees[0], incertain: 'plusieurs natures dans la ligne', autres: trouvees.slice(1) }
  if (/\baccident\b|\bcollision\b/i.test(texte)) return { type: 'Matériel', incertain: 'nature non précisée' }
  if (NATURE_VAGUE.test(texte)) return { type: 'Autres', incertain: 'nature non reconnue' }
  return null
}
