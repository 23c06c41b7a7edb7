// The text of an RI cut into bounded lines, and a line cut into its cells. A cell boundary is a
// tab, a run of three spaces or more, or a table rule "|" between spaces: what a PDF's text layer
// or a copied table leaves between columns.

export const MAX_CARACTERES = 400_000
export const MAX_LIGNES = 4_000
export const MAX_LONGUEUR_LIGNE = 600

export interface LignesLues {
  lignes: string[]
  tronque: boolean
}

// Spaces of every kind become plain spaces, typographic apostrophes plain ones; control characters
// other than tab go.
function nettoyer(ligne: string): string {
  return ligne.replace(/[\u2018\u2019\u02bc`´]/g, "'").replace(/[\u00a0\u2000-\u200b\u202f\u205f\u3000]/g, ' ').replace(/[\u0000-\u0008\u000b-\u001f\u007f\ufeff]/g, '')
}

// A line longer than the bound (a PDF whose text is all on one line) is cut before a label-like
// capitalised word or a sentence end, so that each piece stays readable.
function decouper(ligne: string): string[] {
  if (ligne.length <= MAX_LONGUEUR_LIGNE) return [ligne]
  const morceaux: string[] = []
  let reste = ligne
  while (reste.length > MAX_LONGUEUR_LIGNE) {
    const fenetre = reste.slice(0, MAX_LONGUEUR_LIGNE)
    let coupe = -1
    for (const m of fenetre.matchAll(/(?:\.\s|\s{2,}|\t|;\s)(?=\S)/g)) if (m.index > MAX_LONGUEUR_LIGNE / 4) coupe = m.index + m[0].length
    if (coupe <= 0) {
      const espace = fenetre.lastIndexOf(' ')
      coupe = espace > MAX_LONGUEUR_LIGNE / 4 ? espace + 1 : MAX_LONGUEUR_LIGNE
    }
    morceaux.push(reste.slice(0, coupe))
    reste = reste.slice(coupe)
  }
  morceaux.push(reste)
  return morceaux
}

export function lignesDuTexte(texte: unknown): LignesLues {
  if (typeof texte !== 'string') return { lignes: [], tronque: false }
  let tronque = texte.length > MAX_CARACTERES
  const lignes: string[] = []
  for (const brute of texte.slice(0, MAX_CARACTERES).split(/\r\n|\r|\n|\u2028|\u2029|\f/)) {
    for (const morceau of decouper(nettoyer(brute))) {
      if (lignes.length >= MAX_LIGNES) return { lignes, tronque: true }
      lignes.push(morceau.replace(/\s+$/, ''))
    }
  }
  // Lines that are only separators or spaces carry nothing.
  return { lignes: lignes.map((l) => (/^[\s\-_=.*|–—]*$/.test(l) ? '' : l)), tronque }
}

export function cellules(ligne: string): string[] {
  return ligne
    .split(/\t|\s{3,}|\s\|\s|^\|\s?|\s?\|$/)
    .map((c) => c.trim())
    .filter((c) => c !== '')
}
