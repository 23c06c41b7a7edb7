// "Détail du calcul": the lowest coefficient reachable, year by year of licence, on the two paths over
// the same claims (impacts placed in licence years): the tool's scale and the legal clause. The
// minimum with claims is the lower of their last coefficients. Each row shows the coefficient before,
// the claims counted in the year, the factors applied in order and the coefficient after, with the
// rules that changed the figure. Pure.
//
// Both paths use one set of factors: the standard one (5 % less a year, × 1.25 / × 1.125 a claim) or
// that of the "Tous déplacements" usage (7 % less, × 1.20 / × 1.10); the detail names it.
// The scale's path: the scale until the first claim year (below the 0.50 floor by 0.01 a year, the
// convention by which a declared 0.47 stands for 0.50 held three more years), a majoration per claim
// (capped), no reduction in a claim year, then the yearly reduction without floor.
// The legal path: the yearly reduction for a claim-free year, never below 0.50; at the second claim-free year in a
// row a coefficient still above 1.00 comes back to 1.00; each claim raises the coefficient (capped),
// with no reduction; but the first claim after three claim-free years spent at 0.50 raises nothing,
// once in a history, and of several claims counted in that year the forgiven one is the one that
// occurred first. The claim's own year is not one of the three: with the standard factors 13
// claim-free years reach 0.50, years 14 to 16 are spent at it, and a claim counted in year 17 is
// forgiven ("50 % depuis 3 ans").

import { appliquerFacteur, CRM_MAX, CRM_PLANCHER, crmMinPourAnnees, FACTEURS_STANDARD, type FacteursCrm } from './coefficient'
import { type Day, dayFromYMD, ymdOfDay } from './days'
import type { Impact } from './impact'
import { SEUIL_MOIS_DEFAUT } from './sinistres'

export type CheminCrm = 'bareme' | 'legal'

export type RegleCrm = 'plafond' | 'plancher' | 'prolongation' | 'retour-a-1' | 'pardon'

export const LIBELLES_REGLES: Readonly<Record<RegleCrm, string>> = {
  plafond: 'Plafond de 3,50',
  plancher: 'Plancher légal de 0,50',
  prolongation: "Plancher légal de 0,50 atteint : l'outil note 0,01 de moins par année passée au plancher (0,49 pour 0,50 depuis 1 an)",
  'retour-a-1': 'Retour à 1,00 après deux ans sans sinistre',
  pardon: 'Premier sinistre pardonné après trois ans à 0,50',
}

// A claim counted in a licence year; `pardonne` when it raised nothing.
export interface SinistreCompte extends Impact {
  pardonne: boolean
}

export interface LigneCrm {
  // Licence year, 1 to the complete years at the effective date.
  annee: number
  // The licence anniversary that closes the year.
  echeance: Day
  avant: number
  // Claims counted in the year, by anniversary then claim date.
  sinistres: SinistreCompte[]
  // Factors applied in order, each result cut to two decimals: the reduction in a claim-free year (none when
  // the scale goes on below 0.50), one per claim not forgiven in a claim year.
  facteurs: number[]
  apres: number
  regles: RegleCrm[]
}

export interface DetailCalcul {
  years: number
  // The set of factors of both paths, and the months before an anniversary that put a claim off.
  facteurs: FacteursCrm
  seuilMois: number
  impacts: Impact[]
  bareme: LigneCrm[]
  legal: LigneCrm[]
  // The lower of the two last coefficients.
  minCrm: number
  // The path that gives it; the legal one when both give the same.
  cheminMinimum: CheminCrm
  // Both paths give the same coefficient every year.
  cheminsConfondus: boolean
}

const ANNEES_A_050_POUR_PARDON = 3

function estPlancher(c: number): boolean {
  return Math.abs(c - CRM_PLANCHER) < 1e-9
}

// The impacts of each licence year 1..years, in impact order.
function impactsParAnnee(years: number, impacts: readonly Impact[]): Impact[][] {
  const parAnnee: Impact[][] = Array.from({ length: years + 1 }, () => [])
  for (const impact of impacts) parAnnee[impact.annee].push(impact)
  return parAnnee
}

// The licence anniversaries closing years 1..years (index 0 is the licence day).
function echeancesDuPermis(permis: Day, years: number): Day[] {
  const { y, m, d } = ymdOfDay(permis)
  return Array.from({ length: years + 1 }, (_, k) => dayFromYMD(y + k, m, d))
}

// The index of the claim that occurred first (earliest claim date; of two on the same day, the first
// in impact order).
function premierSurvenu(ofYear: readonly Impact[]): number {
  let premier = 0
  for (let i = 1; i < ofYear.length; i++) if (ofYear[i].date < ofYear[premier].date) premier = i
  return premier
}

// A claim year: each claim not forgiven raises the coefficient in order, capped.
function ligneSinistres(annee: number, echeance: Day, avant: number, ofYear: readonly Impact[], pardonne: number): LigneCrm {
  let c = avant
  const facteurs: number[] = []
  const regles: RegleCrm[] = pardonne >= 0 ? ['pardon'] : []
  for (let i = 0; i < ofYear.length; i++) {
    if (i === pardonne) continue
    facteurs.push(ofYear[i].facteur)
    const majore = appliquerFacteur(c, ofYear[i].facteur)
    if (majore > CRM_MAX && !regles.includes('plafond')) regles.push('plafond')
    c = Math.min(CRM_MAX, majore)
  }
  const sinistres = ofYear.map((impact, i) => ({ ...impact, pardonne: i === pardonne }))
  return { annee, echeance, avant, sinistres, facteurs, apres: c, regles }
}

function ligneSansSinistre(annee: number, echeance: Day, avant: number, apres: number, regles: RegleCrm[], f: FacteursCrm): LigneCrm {
  const facteurs = regles.includes('prolongation') ? [] : [f.reduction]
  return { annee, echeance, avant, sinistres: [], facteurs, apres, regles }
}

// What set the scale's coefficient of a claim-free year before any claim, beyond the reduction.
function reglesDuBareme(year: number, avant: number, apres: number, f: FacteursCrm): RegleCrm[] {
  // The years of the scale, after which it goes on below the floor.
  if (year > f.bareme.length - 1) return ['prolongation']
  return apres > appliquerFacteur(avant, f.reduction) ? ['plancher'] : []
}

function cheminBareme(parAnnee: readonly Impact[][], echeances: readonly Day[], f: FacteursCrm): LigneCrm[] {
  const lignes: LigneCrm[] = []
  let c = 1
  let claimYearPassed = false
  for (let year = 1; year < parAnnee.length; year++) {
    const ofYear = parAnnee[year]
    let ligne: LigneCrm
    if (ofYear.length > 0) {
      ligne = ligneSinistres(year, echeances[year], c, ofYear, -1)
      claimYearPassed = true
    } else if (claimYearPassed) {
      ligne = ligneSansSinistre(year, echeances[year], c, appliquerFacteur(c, f.reduction), [], f)
    } else {
      // Before any claim the coefficient is the scale's for the years so far.
      const apres = crmMinPourAnnees(year, f)
      ligne = ligneSansSinistre(year, echeances[year], c, apres, reglesDuBareme(year, c, apres, f), f)
    }
    lignes.push(ligne)
    c = ligne.apres
  }
  return lignes
}

function cheminLegal(parAnnee: readonly Impact[][], echeances: readonly Day[], f: FacteursCrm): LigneCrm[] {
  const lignes: LigneCrm[] = []
  let c = 1
  let anneesSansSinistre = 0
  let anneesA050 = 0
  let pardonUtilise = false
  for (let year = 1; year < parAnnee.length; year++) {
    const ofYear = parAnnee[year]
    let ligne: LigneCrm
    if (ofYear.length > 0) {
      const pardon = !pardonUtilise && anneesA050 >= ANNEES_A_050_POUR_PARDON
      if (pardon) pardonUtilise = true
      ligne = ligneSinistres(year, echeances[year], c, ofYear, pardon ? premierSurvenu(ofYear) : -1)
      anneesSansSinistre = 0
      anneesA050 = 0
    } else {
      anneesA050 = estPlancher(c) ? anneesA050 + 1 : 0
      anneesSansSinistre += 1
      const regles: RegleCrm[] = []
      let apres = appliquerFacteur(c, f.reduction)
      if (apres < CRM_PLANCHER) {
        apres = CRM_PLANCHER
        regles.push('plancher')
      }
      if (anneesSansSinistre >= 2 && apres > 1) {
        apres = 1
        regles.push('retour-a-1')
      }
      ligne = ligneSansSinistre(year, echeances[year], c, apres, regles, f)
    }
    lignes.push(ligne)
    c = ligne.apres
  }
  return lignes
}

function memesCoefficients(a: readonly LigneCrm[], b: readonly LigneCrm[]): boolean {
  return a.every((ligne, i) => ligne.apres === b[i].apres)
}

// The detail over `years` complete licence years (at least 1) of impacts whose `annee` is 1..years,
// with the factors the impacts were given.
export function detailDesAnnees(
  permis: Day,
  years: number,
  impacts: Impact[],
  facteurs: FacteursCrm = FACTEURS_STANDARD,
  seuilMois: number = SEUIL_MOIS_DEFAUT,
): DetailCalcul {
  const parAnnee = impactsParAnnee(years, impacts)
  const echeances = echeancesDuPermis(permis, years)
  const bareme = cheminBareme(parAnnee, echeances, facteurs)
  const legal = cheminLegal(parAnnee, echeances, facteurs)
  const finBareme = bareme[bareme.length - 1].apres
  const finLegal = legal[legal.length - 1].apres
  return {
    years,
    facteurs,
    seuilMois,
    impacts,
    bareme,
    legal,
    minCrm: Math.min(finBareme, finLegal),
    cheminMinimum: finLegal <= finBareme ? 'legal' : 'bareme',
    cheminsConfondus: memesCoefficients(bareme, legal),
  }
}
