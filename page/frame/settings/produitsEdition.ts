// The editable product rows behind the settings dialog, and how they turn back into the `talvera`
// module's product list when saved. Pure.
//
// API (stable):
//   LigneProduit, lignesDepuisProduits    one editable row per product (prefix list copied)
//   ligneVide()                           the row "Ajouter un produit" appends
//   prefixesDepuisTexte(texte)            the prefix list of a prefixes field's text
//   codeDepuisLibelle(libelle)            the code derived from a product name
//   produitsDepuisLignes(lignes)          the product list to save
//   compagniesSuggerees(lignes)           the insurer suggestions

import { COMPAGNIES, type Produit } from '../../domain/catalogue'

export interface LigneProduit {
  code: string
  label: string
  compagnie: string
  bien: string
  prefixes: string[]
  prefixesTexte: string
}

export function lignesDepuisProduits(produits: readonly Produit[]): LigneProduit[] {
  return produits.map((p) => ({
    code: p.code,
    label: p.label,
    compagnie: p.compagnie,
    bien: p.bien,
    prefixes: [...p.prefixes],
    prefixesTexte: p.prefixes.join(', '),
  }))
}

export function ligneVide(): LigneProduit {
  return { code: '', label: '', compagnie: '', bien: 'AUTO', prefixes: [], prefixesTexte: '' }
}

export function prefixesDepuisTexte(texte: string): string[] {
  return texte
    .split(',')
    .map((piece) => piece.trim().toUpperCase())
    .filter((piece) => piece !== '')
}

export function codeDepuisLibelle(libelle: string): string {
  return libelle
    .toUpperCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^A-Z0-9]+/g, '_')
    .replace(/^_/, '')
    .replace(/_$/, '')
}

function produitDepuisLigne(ligne: LigneProduit): Produit {
  return {
    code: ligne.code.trim() !== '' ? ligne.code : codeDepuisLibelle(ligne.label),
    label: ligne.label.trim(),
    compagnie: ligne.compagnie.trim().toUpperCase(),
    bien: ligne.bien.trim().toUpperCase(),
    prefixes: ligne.prefixes.map((p) => p.trim().toUpperCase()).filter((p) => p !== ''),
  }
}

// Rows without a code or a name are dropped.
export function produitsDepuisLignes(lignes: readonly LigneProduit[]): Produit[] {
  return lignes.map(produitDepuisLigne).filter((p) => p.code !== '' && p.label !== '')
}

export function compagniesSuggerees(lignes: readonly LigneProduit[]): string[] {
  const tapees = lignes.map((l) => l.compagnie.trim()).filter((c) => c !== '')
  return [...new Set([...COMPAGNIES, ...tapees])]
}
