// The editable copies behind the settings dialog: the five rule fields and the product rows, and
// how they turn back into the `talvera` module's members when saved. Pure.
//
// API (stable):
//   CHAMPS_REGLES                         the five rule fields: label, range, default
//   champsDepuisConfig(derives)           the field values from the configuration's derived settings
//   moduleDepuisChamps(valeurs)           { ri_mois, frise, hamon } to save; out of range gives the default
//   LigneProduit, lignesDepuisProduits    one editable row per product (prefix list copied)
//   ligneVide()                           the row "Ajouter un produit" appends
//   prefixesDepuisTexte(texte)            the prefix list of a prefixes field's text
//   codeDepuisLibelle(libelle)            the code derived from a product name
//   produitsDepuisLignes(lignes)          the product list to save
//   compagniesSuggerees(lignes)           the insurer suggestions

import { COMPAGNIES, type Produit } from '../../domain/catalogue'
import { lireReglage } from '../../stores/configStore'

export type CleRegle = 'auto' | 'moto' | 'interruption' | 'reliquat' | 'hamon'

export interface ChampRegle {
  cle: CleRegle
  libelle: string
  min: number
  max: number
  defaut: number
}

export const CHAMPS_REGLES: Record<CleRegle, ChampRegle> = {
  auto: { cle: 'auto', libelle: 'Contrat auto (mois)', min: 1, max: 120, defaut: 36 },
  moto: { cle: 'moto', libelle: 'Mode moto (mois)', min: 1, max: 120, defaut: 24 },
  interruption: { cle: 'interruption', libelle: 'Interruption (mois)', min: 1, max: 120, defaut: 24 },
  reliquat: { cle: 'reliquat', libelle: 'Reliquat minimum (jours)', min: 1, max: 30, defaut: 15 },
  hamon: { cle: 'hamon', libelle: 'Délai (jours)', min: 1, max: 180, defaut: 33 },
}

// A field's value as the input gives it: a number, or the text when it does not read as one.
export type ValeursRegles = Record<CleRegle, number | string>

export interface ReglagesDerives {
  talveraRiMois: { auto: number; moto: number }
  talveraFrise: { interruptionMois: number; reliquatJours: number }
  talveraHamonJours: number
}

export function champsDepuisConfig(d: ReglagesDerives): ValeursRegles {
  return {
    auto: d.talveraRiMois.auto,
    moto: d.talveraRiMois.moto,
    interruption: d.talveraFrise.interruptionMois,
    reliquat: d.talveraFrise.reliquatJours,
    hamon: d.talveraHamonJours,
  }
}

function lireChamp(valeurs: ValeursRegles, cle: CleRegle): number {
  const { min, max, defaut } = CHAMPS_REGLES[cle]
  return lireReglage(valeurs[cle], min, max, defaut)
}

export function moduleDepuisChamps(valeurs: ValeursRegles) {
  return {
    ri_mois: { auto: lireChamp(valeurs, 'auto'), moto: lireChamp(valeurs, 'moto') },
    frise: { interruption_mois: lireChamp(valeurs, 'interruption'), reliquat_jours: lireChamp(valeurs, 'reliquat') },
    hamon: { jours: lireChamp(valeurs, 'hamon') },
  }
}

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
