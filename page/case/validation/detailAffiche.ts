// The "Détail du calcul" as the broker reads it, on screen and on the printed sheet: one row per
// licence year with its anniversary, the claims counted there with the contract anniversary that
// counts each and why, and for each path the factors, the coefficient after and the rules applied;
// then the factors used and the line that gives the minimum. Text only.

import { fmtCoefLu, fmtFacteur, libelleFacteurs } from '../../domain/coefficient'
import { type CheminCrm, type DetailCalcul, LIBELLES_REGLES, type LigneCrm, type RegleCrm, type SinistreCompte } from '../../domain/detailCalcul'
import { formatDateFR } from '../../domain/formats'
import { abrevSinistre } from '../../domain/sinistres'

// One path in one year.
export interface CelluleChemin {
  // "× 0,95", "× 1,125 × 1,25", "− 0,01" (the scale below 0.50) or "—" (a claim forgiven).
  facteurs: string
  coefficient: string
  // Short French names of the rules that set the figure, with their full wording.
  regles: { nom: string; libelle: string }[]
}

export interface LigneDetail {
  annee: number
  echeance: string
  sinistres: string[]
  bareme: CelluleChemin
  // Null when both paths give the same figure every year (one column then).
  legal: CelluleChemin | null
  // A rule set the figure on one of the paths shown.
  regle: boolean
}

export interface DetailAffiche {
  deuxChemins: boolean
  lignes: LigneDetail[]
  // The full wording of the rules met in the rows, once each, in the order of the rules.
  legende: string[]
  // The set of factors of both paths, in words.
  facteurs: string
  minimum: string
}

export const NOMS_REGLES: Readonly<Record<RegleCrm, string>> = {
  plafond: 'Plafond',
  plancher: 'Plancher',
  prolongation: 'Barème prolongé',
  'retour-a-1': 'Retour à 1,00',
  pardon: 'Sinistre pardonné',
}

const NOMS_CHEMINS: Readonly<Record<CheminCrm, string>> = { bareme: "barème de l'outil", legal: 'clause légale' }

function facteurs(l: LigneCrm): string {
  if (l.regles.includes('prolongation')) return '− 0,01'
  if (l.facteurs.length === 0) return '—'
  return l.facteurs.map((f) => `× ${fmtFacteur(f)}`).join(' ')
}

function cellule(l: LigneCrm): CelluleChemin {
  return {
    facteurs: facteurs(l),
    coefficient: fmtCoefLu(l.apres),
    regles: l.regles.map((r) => ({ nom: NOMS_REGLES[r], libelle: LIBELLES_REGLES[r] })),
  }
}

// Where a claim counts and why: the contract anniversary, or the licence anniversary when none of
// the periods counts it, and whether it came too close to the anniversary before.
function ouIlCompte(s: SinistreCompte, seuilMois: number): string {
  const a = formatDateFR(s.echeance)
  if (s.sourceEcheance === 'permis-hors-periode') {
    return ` — échéance supposée au ${a} (anniversaire du permis) : aucune période saisie ne couvre ce sinistre`
  }
  const ou = s.sourceEcheance === 'periode' ? `l'échéance du ${a}` : `l'anniversaire du permis du ${a} (calcul annuel de repli)`
  if (s.echeanceManquee !== null) {
    const avant = s.sourceEcheance === 'periode' ? "l'échéance" : "l'anniversaire du permis"
    return ` — survenu moins de ${seuilMois} mois avant ${avant} du ${formatDateFR(s.echeanceManquee)} : compté l'année suivante, à ${ou}`
  }
  const quand = s.date === s.echeance ? 'survenu le jour même' : `survenu plus de ${seuilMois} mois avant`
  return ` — compté à ${ou}, ${quand}`
}

function sinistre(s: SinistreCompte, deuxChemins: boolean, seuilMois: number): string {
  const base = `${abrevSinistre(s.type)} ${s.resp} ${formatDateFR(s.date)}`
  const pardon = s.pardonne ? (deuxChemins ? ' — pardonné (clause légale)' : ' — pardonné') : ''
  return base + ouIlCompte(s, seuilMois) + pardon
}

function ligne(bareme: LigneCrm, legal: LigneCrm, deuxChemins: boolean, seuilMois: number): LigneDetail {
  const regles = deuxChemins ? [...bareme.regles, ...legal.regles] : legal.regles
  return {
    annee: legal.annee,
    echeance: formatDateFR(legal.echeance),
    sinistres: legal.sinistres.map((s) => sinistre(s, deuxChemins, seuilMois)),
    bareme: cellule(deuxChemins ? bareme : legal),
    legal: deuxChemins ? cellule(legal) : null,
    regle: regles.length > 0,
  }
}

function anneesPleines(years: number): string {
  return years <= 1 ? `${years} an plein` : `${years} ans pleins`
}

function ligneMinimum(d: DetailCalcul, deuxChemins: boolean): string {
  const chemin = deuxChemins ? `, ${NOMS_CHEMINS[d.cheminMinimum]}` : ''
  const suppose = d.impacts.some((i) => i.sourceEcheance === 'permis-hors-periode')
    ? ' — avec une échéance supposée pour un sinistre hors période'
    : ''
  return `Coefficient minimum atteignable : ${fmtCoefLu(d.minCrm)} (${anneesPleines(d.years)} de permis${chemin})${suppose}`
}

const ORDRE_REGLES = Object.keys(LIBELLES_REGLES) as RegleCrm[]

export function detailAffiche(d: DetailCalcul): DetailAffiche {
  const deuxChemins = !d.cheminsConfondus
  const lignes = d.legal.map((l, i) => ligne(d.bareme[i], l, deuxChemins, d.seuilMois))
  const vues = new Set((deuxChemins ? [...d.bareme, ...d.legal] : d.legal).flatMap((l) => l.regles))
  return {
    deuxChemins,
    lignes,
    legende: ORDRE_REGLES.filter((r) => vues.has(r)).map((r) => LIBELLES_REGLES[r]),
    facteurs: libelleFacteurs(d.facteurs),
    minimum: ligneMinimum(d, deuxChemins),
  }
}
