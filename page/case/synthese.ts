// "Copier la synthèse": a plain-text French summary of a case that a broker pastes into an email or
// the brokerage's management system: the reference, product and effective date, the driver and the
// licence dates, for each history the declared coefficient and the minimum, the months of cover and
// of interruption over the window, the gaps, the claims counted and the warnings written out, then
// the periods with their dates, plate and note. About fifteen lines for an ordinary case. Pure:
// every figure comes from the same rules as the validation column.

import { coefficientEcrit } from '../domain/coefficient'
import { calcTotalFrise, diffMoisJours, type FiltreType, type Gap } from '../domain/coverage'
import { detailHistorique } from '../domain/detailHistorique'
import { formatDateFR } from '../domain/formats'
import { texteCorrection } from '../workspace/contenuLu'
import { minimumAuto, minimumMoto, texteMinimum } from '../domain/minimumAtteignable'
import { abrevSinistre } from '../domain/sinistres'
import {
  AUTO,
  type CleHistorique,
  type EntreesValidation,
  MOTO_AUTO,
  MOTO_MOTO,
  type ResultatHistorique,
  validationAuto,
  validationMoto,
} from '../domain/validation'
import { aUnContenu } from '../workspace/periodes'
import type { Workspace } from '../workspace/workspaceTypes'
import type { Periode } from '../domain/lignesSaisies'

export interface ContexteSynthese {
  // The product the reference resolves to, or "".
  produit: string
  entrees: EntreesValidation
}

interface HistoriqueSynthese {
  cles: CleHistorique
  filtre: FiltreType
  // "" for the car column's one history; " auto" and " moto" in the moto column.
  suffixe: string
  resultat: ResultatHistorique
  minimum: string
}

function historiques(ws: Workspace, e: EntreesValidation): HistoriqueSynthese[] {
  if (!ws.motoMode) {
    return [{ cles: AUTO, filtre: null, suffixe: '', resultat: validationAuto(e), minimum: texteMinimum(minimumAuto(e)) }]
  }
  const resultats = validationMoto(e)
  const minimums = minimumMoto(e)
  return [
    { cles: MOTO_AUTO, filtre: 'auto', suffixe: ' auto', resultat: resultats.auto, minimum: texteMinimum(minimums.auto) },
    { cles: MOTO_MOTO, filtre: 'moto', suffixe: ' moto', resultat: resultats.moto, minimum: texteMinimum(minimums.moto) },
  ]
}

function ouTiret(t: string): string {
  return t.trim() === '' ? '—' : t.trim()
}

// The declared coefficient with a decimal comma when it reads as a number, else as typed.
function coefficient(texte: string): string {
  return coefficientEcrit(texte) ?? ouTiret(texte)
}

// A gap with its length: "du 31/08/2024 au 01/03/2025 (6 mois et 1 j)".
function trou(g: Gap): string {
  const { mois, jours } = diffMoisJours(g.debut, g.fin)
  const duree = [mois > 0 ? `${mois} mois` : '', jours > 0 || mois === 0 ? `${jours} j` : ''].filter(Boolean).join(' et ')
  return `du ${formatDateFR(g.debut)} au ${formatDateFR(g.fin)} (${duree})`
}

function lignesHistorique(ws: Workspace, e: EntreesValidation, h: HistoriqueSynthese): string[] {
  const lignes = [`${h.cles.label} : ${coefficient(e.corrections[h.cles.crm])} — minimum atteignable ${h.minimum}`]
  const { moisTexte, interruptionTexte, vigil } = h.resultat
  const mois = moisTexte === null ? '—' : `${moisTexte} assurés`
  const interruption = interruptionTexte === null ? '—' : interruptionTexte.toLowerCase()
  lignes.push(`Couverture${h.suffixe} sur ${e.riMois} mois : ${mois}, interruption : ${interruption}`)
  if (ws.dateEffet !== null) {
    const { gaps } = calcTotalFrise(e.periodes, ws.dateEffet, h.filtre, e.riMois, e.reliquatJours)
    const trous = gaps.map(trou).join(' ; ')
    lignes.push(`Trous de couverture${h.suffixe} : ${trous || 'aucun'}`)
  }
  const detail = detailHistorique(e, ws.motoMode ? 'moto' : 'auto', h.filtre === 'moto' ? 'moto' : 'auto')
  const comptes = (detail?.impacts ?? []).map(
    (i) =>
      `${abrevSinistre(i.type)} ${i.resp} ${formatDateFR(i.date)} ` +
      (i.sourceEcheance === 'permis-hors-periode' ? `(échéance supposée au ${formatDateFR(i.echeance)})` : `(compté au ${formatDateFR(i.echeance)})`),
  )
  lignes.push(`Sinistres comptés${h.suffixe} : ${comptes.join(' ; ') || 'aucun'}`)
  if (vigil) {
    const niveau = vigil.level === 'red' ? 'Alerte' : 'À vérifier'
    lignes.push(`${niveau}${h.suffixe} : ${vigil.title.split('\n\n').join(' / ')}`)
  }
  return lignes
}

function lignePeriode(p: Periode): string {
  const [type, debut, fin, echeance, immat, indicatif] = [p.type, p.debut, p.fin, p.echeance, p.immat, p.indicatif].map((t) => t.trim())
  const genre = type === 'moto' ? 'Moto' : 'Auto'
  const morceaux = [`- ${genre} du ${ouTiret(debut)} au ${ouTiret(fin)}`]
  if (echeance) morceaux.push(`échéance ${echeance}`)
  if (immat) morceaux.push(immat)
  if (indicatif) morceaux.push(indicatif)
  return morceaux.join(', ')
}

export function syntheseCas(ws: Workspace, contexte: ContexteSynthese): string {
  const e = contexte.entrees
  const c = (cle: string): string => ouTiret(texteCorrection(ws.data.corrections, cle))
  const permis = ws.motoMode
    ? `permis auto du ${c('date_permis_auto')}, permis moto du ${c('date_permis_moto')}`
    : `permis du ${c('date_permis')}`
  const hs = historiques(ws, e)
  const periodes = (ws.data.periodes ?? []).filter(aUnContenu)
  return [
    `Synthèse des antécédents — ${ws.ref.trim() || 'sans référence'}`,
    `Produit : ${ouTiret(contexte.produit)} — ${ws.motoMode ? 'moto' : 'auto'}`,
    `Date d'effet : ${ws.dateEffet === null ? '—' : formatDateFR(ws.dateEffet)}`,
    `Conducteur : ${c('nom_souscripteur')}, ${permis}`,
    ...hs.flatMap((h) => lignesHistorique(ws, e, h)),
    ...(hs.some((h) => h.resultat.vigil) ? [] : ['Aucune alerte sur le coefficient déclaré']),
    periodes.length === 0 ? 'Périodes : aucune' : 'Périodes :',
    ...periodes.map(lignePeriode),
  ].join('\n')
}
