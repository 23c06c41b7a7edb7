// Coefficient warnings (vigils): the French explanation of each failed coefficient check, and the
// merging of several into one. The checks themselves are the coefficient arithmetic of ./crm.
// Pure; every warning gives nothing rather than failing on missing or unreadable input.
//
// API (stable):
//   crmGuardVigil(declared, licence, effet, licenceText, label?, F?)        red vigil or null
//   crmSinistresVigil(declared, licence, effet, periodes, sinistres, filtre, fmt, label?, T?, F?)
//                                                red (certain) or amber (assumed anniversary) vigil
//   perteBonusVigil(declared, gaps, effet, interruptionMois, fmt, label?)  red vigil or null
//   sinistreNonImpacteVigil(periodes, sinistres, filtre, fmt, T?)          amber vigil or null
//   fusionnerVigils(...vigils)                   one vigil (red if any is red) or null
// `declared` is the text of the correction field ("0,85", "0.85"); `fmt` writes a day (formatDateFR);
// F the set of factors (./coefficient). A coefficient below 0.50 is written as years at the floor.
// Periods and claims come as read at the door (./lignesSaisies).

import { type FiltreType, type Gap, texteMoisJours } from './coverage'
import { estFacteurs, FACTEURS_STANDARD, type FacteursCrm } from './coefficient'
import { crmGuard, crmSinistresCheck, fmtCoefLu, perteBonusCheck } from './crm'
import type { Impact } from './impact'
import { type Day } from './days'
import { enTexte, formatDateFR } from './formats'
import type { Periode, Sinistre } from './lignesSaisies'
import { abrevSinistre, SEUIL_MOIS_DEFAUT, sinistresNonImpactes } from './sinistres'

const LABEL_DEFAUT = 'CRM déclaré'

export interface Vigil {
  level: 'red' | 'amber'
  title: string
}

export type DateFormatter = (day: Day) => string

// A formatter or label passed in that is none falls back to the default one.
function formatter(fmt: DateFormatter): DateFormatter {
  return typeof fmt === 'function' ? fmt : formatDateFR
}

function labelOf(label: string): string {
  return typeof label === 'string' ? label : LABEL_DEFAUT
}

function anciennete(years: number): string {
  return years <= 1 ? `${years} an plein` : `${years} ans pleins`
}

export function crmGuardVigil(
  declared: string,
  permis: Day | null | undefined,
  effet: Day | null | undefined,
  permisTexte: string,
  label: string = LABEL_DEFAUT,
  facteurs: FacteursCrm = FACTEURS_STANDARD,
): Vigil | null {
  const result = crmGuard(declared, permis, effet, facteurs)
  if (!result) return null
  return {
    level: 'red',
    title:
      `${labelOf(label)} ${fmtCoefLu(result.declared)} incohérent : permis obtenu le ${permisTexte} → ` +
      `${anciennete(result.years)} d'ancienneté à la date d'effet → coefficient minimum atteignable ${fmtCoefLu(result.minCrm)}.`,
  }
}

// The reminder of how a claim year is counted, with the reduction of the factors used.
function rappel(f: FacteursCrm): string {
  const taux = Math.round((1 - f.reduction) * 100)
  return `Une année comportant un sinistre engageant ne bénéficie pas de la réduction de ${taux} %, et chaque calcul est tronqué à deux décimales.`
}

function sourceTexte(impact: Impact, fmt: DateFormatter): string {
  const a = fmt(impact.echeance)
  if (impact.sourceEcheance === 'periode') return `échéance du ${a}`
  if (impact.sourceEcheance === 'permis') return `calcul annuel de repli au ${a}`
  return `échéance SUPPOSÉE au ${a}, aucune période saisie ne couvre ce sinistre`
}

export function crmSinistresVigil(
  declared: string,
  permis: Day | null | undefined,
  effet: Day | null | undefined,
  periodes: readonly Periode[],
  sinistres: readonly Sinistre[],
  filtre: FiltreType,
  fmt: DateFormatter = formatDateFR,
  label: string = LABEL_DEFAUT,
  seuilMois: number = SEUIL_MOIS_DEFAUT,
  facteurs: FacteursCrm = FACTEURS_STANDARD,
): Vigil | null {
  const result = crmSinistresCheck(declared, permis, effet, periodes, sinistres, filtre, seuilMois, facteurs)
  if (!result) return null
  const write = formatter(fmt)
  const impacts = result.impacts.map((i) => `${i.resp} du ${write(i.date)} (${sourceTexte(i, write)})`).join(', ')
  const head = `${labelOf(label)} ${fmtCoefLu(result.declared)}`
  const rappelTexte = rappel(estFacteurs(facteurs) ? facteurs : FACTEURS_STANDARD)
  if (result.certain) {
    return {
      level: 'red',
      title: `${head} incohérent : avec ${impacts}, le coefficient minimum atteignable est ${fmtCoefLu(result.minCrm)}. ${rappelTexte}`,
    }
  }
  return {
    level: 'amber',
    title:
      `${head} à vérifier : avec ${impacts}, le coefficient minimum atteignable serait ${fmtCoefLu(result.minCrm)}. ${rappelTexte} ` +
      'Saisir la période qui porte ce sinistre pour trancher — tant qu\'elle manque, l\'échéance retenue n\'est qu\'une hypothèse.',
  }
}

export function perteBonusVigil(
  declared: string,
  gaps: readonly Gap[] | null | undefined,
  effet: Day | null | undefined,
  interruptionMois: number,
  fmt: DateFormatter = formatDateFR,
  label: string = LABEL_DEFAUT,
): Vigil | null {
  const result = perteBonusCheck(declared, gaps, effet, interruptionMois)
  if (!result) return null
  const write = formatter(fmt)
  const length = texteMoisJours(result)
  return {
    level: 'red',
    title:
      `${labelOf(label)} ${fmtCoefLu(result.declare)} : interruption d'assurance du ${write(result.debut)} au ${write(result.fin)} ` +
      `(${length}), soit plus de ${result.seuilMois} mois jusqu'à la date d'effet → perte du bonus, coefficient ramené à 1,00.`,
  }
}

// ---- claims not taken into account at an anniversary ----------------------------------------------

export function sinistreNonImpacteVigil(
  periodes: readonly Periode[],
  sinistres: readonly Sinistre[],
  filtre: FiltreType,
  fmt: DateFormatter = formatDateFR,
  seuilMois: number = SEUIL_MOIS_DEFAUT,
): Vigil | null {
  const findings = sinistresNonImpactes(periodes, sinistres, filtre, seuilMois)
  if (findings.length === 0) return null
  const write = formatter(fmt)
  const paragraphs = findings.map(
    (f) =>
      `Sinistre ${abrevSinistre(f.type)} ${f.resp} du ${write(f.date)} : survenu moins de ${f.seuilMois} mois avant ` +
      `l'échéance du ${write(f.echeance)}, il n'a pas pu être pris en compte à cette échéance — et la période ` +
      `s'arrête le ${write(f.periodeFin)} sans nouvelle échéance pour le rattraper. ` +
      'Vérifier que le coefficient déclaré en tient compte.',
  )
  return { level: 'amber', title: paragraphs.join('\n\n') }
}

// ---- merging --------------------------------------------------------------------------------------

function isVigil(v: unknown): v is Vigil {
  return typeof v === 'object' && v !== null && ((v as Vigil).level === 'red' || (v as Vigil).level === 'amber')
}

export function fusionnerVigils(...vigils: unknown[]): Vigil | null {
  const present = vigils.filter(isVigil)
  if (present.length === 0) return null
  if (present.length === 1) return present[0]
  return {
    level: present.some((v) => v.level === 'red') ? 'red' : 'amber',
    title: present.map((v) => enTexte(v.title)).join('\n\n'),
  }
}
