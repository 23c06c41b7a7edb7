// Product catalogue: insurer products with their contract-number prefixes, and the resolution of a
// contract reference to the product with the longest matching prefix. Pure; a malformed
// configuration never fails: unusable entries are dropped and non-list values ignored.
//
// API (stable):
//   TYPES_BIEN, COMPAGNIES, PRODUITS_DEFAUT     the fixed goods types, insurers and built-in products
//   produitsEffectifs(moduleTalvera)            the effective product list from the "talvera" module
//                                               of the configuration (produits, else the older flat
//                                               compagnies form, else PRODUITS_DEFAUT)
//   compagniesAplaties(produits)                one { prefix, label } per prefix, in list order
//   resolveProduit(produits, reference)         product of the longest matching prefix, or null
//   resolveCompagnie(produits, reference)       label of that product, or ""
//   labelBien(code)                             label of a goods type code ("MOTO" -> "Moto")

import { enTexte } from './formats'
import { normaliserReference } from './reference'
import { estObjet } from './lecture'

export interface TypeBien {
  code: string
  label: string
  synonymes: string[]
}

export interface Produit {
  code: string
  label: string
  compagnie: string
  bien: string
  prefixes: string[]
}

export interface PrefixeCompagnie {
  prefix: string
  label: string
}

export const TYPES_BIEN: readonly TypeBien[] = [
  { code: 'AUTO', label: 'Auto', synonymes: ['auto', 'automobile', 'voiture', 'vehicule', 'vl'] },
  { code: 'MOTO', label: 'Moto', synonymes: ['moto', 'scooter', 'deux roues', '2 roues', 'cyclomoteur'] },
  { code: 'MAISON', label: 'Maison', synonymes: ['maison', 'mrh', 'habitation', 'logement', 'multirisque habitation'] },
  { code: 'VSP', label: 'VSP', synonymes: ['vsp', 'voiturette', 'sans permis', 'voiture sans permis'] },
]

export const COMPAGNIES: readonly string[] = ['CMAM', 'ALLIANZ', 'EQUITE']

export const PRODUITS_DEFAUT: readonly Produit[] = [
  { code: 'CMAM_RS', label: 'CMAM RS', compagnie: 'CMAM', bien: 'AUTO', prefixes: ['810MIA'] },
  { code: 'CMAM_LORVANE', label: 'Lorvane (CMAM)', compagnie: 'CMAM', bien: 'AUTO', prefixes: ['813MIA'] },
  { code: 'CMAM_RA', label: 'CMAM RA', compagnie: 'CMAM', bien: 'AUTO', prefixes: ['814MIA', '816MIA'] },
  { code: 'CMAM_MRH', label: 'CMAM MRH', compagnie: 'CMAM', bien: 'MAISON', prefixes: ['MRHMAC'] },
  { code: 'ALLIANZ_RS', label: 'Allianz RS', compagnie: 'ALLIANZ', bien: 'AUTO', prefixes: ['AURSMA'] },
  { code: 'ALLIANZ_RA', label: 'Allianz RA', compagnie: 'ALLIANZ', bien: 'AUTO', prefixes: ['AURAMA'] },
  { code: 'ALLIANZ_LORVANE', label: 'Lorvane (Allianz)', compagnie: 'ALLIANZ', bien: 'AUTO', prefixes: ['AUAZMA'] },
  { code: 'ALLIANZ_MOTO', label: 'Allianz Moto', compagnie: 'ALLIANZ', bien: 'MOTO', prefixes: ['MOTALL'] },
  { code: 'EQUITE_RS', label: 'Equite RS', compagnie: 'EQUITE', bien: 'AUTO', prefixes: ['AUHYBMA'] },
  { code: 'EQUITE_RA', label: 'Equite RA', compagnie: 'EQUITE', bien: 'AUTO', prefixes: ['AURMA'] },
  { code: 'EQUITE_MRH', label: 'Equite MRH', compagnie: 'EQUITE', bien: 'MAISON', prefixes: ['MRHMA'] },
  { code: 'EQUITE_VSP', label: 'Equite VSP', compagnie: 'EQUITE', bien: 'VSP', prefixes: ['VSPEQMA'] },
]

function produitConfigure(entry: Record<string, unknown>): Produit {
  const prefixes = Array.isArray(entry.prefixes)
    ? entry.prefixes.map((p) => enTexte(p).trim().toUpperCase()).filter((p) => p !== '')
    : []
  return {
    code: enTexte(entry.code).trim(),
    label: enTexte(entry.label).trim(),
    compagnie: enTexte(entry.compagnie).trim(),
    bien: enTexte(entry.bien).trim(),
    prefixes,
  }
}

function fromProduits(entries: unknown[]): Produit[] {
  return entries
    .filter((e): e is Record<string, unknown> => estObjet(e) && typeof e.code === 'string' && e.code.trim() !== '')
    .map(produitConfigure)
}

// Code of a product of the older form: the built-in product of the same label, else the label in
// capitals with every run of other characters turned into "_", else the prefix.
function codeAncien(label: string, prefix: string, builtIn: Produit | undefined): string {
  if (builtIn) return builtIn.code
  const code = label.toUpperCase().replace(/[^A-Z0-9]+/g, '_')
  return code !== '' ? code : prefix
}

function fromCompagnies(entries: unknown[]): Produit[] {
  const produits: Produit[] = []
  for (const entry of entries) {
    if (!estObjet(entry)) continue
    const prefix = enTexte(entry.prefix).trim().toUpperCase()
    const label = enTexte(entry.label).trim()
    if (prefix === '') continue
    const builtIn = PRODUITS_DEFAUT.find((p) => p.label.toLowerCase() === label.toLowerCase())
    const code = codeAncien(label, prefix, builtIn)
    const existing = produits.find((p) => p.code === code)
    if (existing) {
      if (!existing.prefixes.includes(prefix)) existing.prefixes.push(prefix)
      continue
    }
    produits.push({ code, label, compagnie: builtIn?.compagnie ?? '', bien: builtIn?.bien ?? '', prefixes: [prefix] })
  }
  return produits
}

function copie(produit: Produit): Produit {
  return { ...produit, prefixes: [...produit.prefixes] }
}

export function produitsEffectifs(moduleTalvera: unknown): Produit[] {
  const module = estObjet(moduleTalvera) ? moduleTalvera : {}
  if (Array.isArray(module.produits) && module.produits.length > 0) return fromProduits(module.produits)
  if (Array.isArray(module.compagnies) && module.compagnies.length > 0) return fromCompagnies(module.compagnies)
  return PRODUITS_DEFAUT.map(copie)
}

export function compagniesAplaties(produits: readonly Produit[]): PrefixeCompagnie[] {
  return produits.flatMap((p) => p.prefixes.map((prefix) => ({ prefix, label: p.label })))
}

export function resolveProduit(produits: readonly Produit[] | null | undefined, reference: unknown): Produit | null {
  if (!Array.isArray(produits)) return null
  const ref = normaliserReference(enTexte(reference))
  if (ref === '') return null
  let best: Produit | null = null
  let bestLength = 0
  for (const produit of produits) {
    const prefixes = estObjet(produit) ? produit.prefixes : undefined
    if (!Array.isArray(prefixes)) continue
    for (const prefix of prefixes) {
      if (typeof prefix !== 'string' || prefix === '') continue
      if (ref.startsWith(prefix) && prefix.length > bestLength) {
        best = produit
        bestLength = prefix.length
      }
    }
  }
  return best
}

export function resolveCompagnie(produits: readonly Produit[] | null | undefined, reference: unknown): string {
  const produit = resolveProduit(produits, reference)
  return produit && typeof produit.label === 'string' ? produit.label : ''
}

export function labelBien(code: unknown): string {
  const text = enTexte(code)
  if (text === '') return ''
  return TYPES_BIEN.find((t) => t.code === text)?.label ?? text
}
