// Checks only a reader of relevés can make: an RI drawn up more than 3 months before the effective
// date, a contract ended for non-payment, for claims or for a false statement, and claims of the RI
// the broker left out of the case. The dialog shows them before the broker confirms, from what he
// kept; the validation column shows the first two afterwards, from the facts stored with the case.

import { addMois } from '../coverage'
import type { Day } from '../days'
import { formatDateFR, normalizeCRM, parseDateFR } from '../formats'
import type { Retenu } from './importReleve'
import type { PropositionReleve } from './proposition'
import type { ReleveLu } from './relevesLus'

export const MOIS_FRAICHEUR_RELEVE = 3

export interface AlerteReleve {
  level: 'amber'
  title: string
}

const MOTIFS_A_SIGNALER: Readonly<Record<string, string>> = {
  'non-paiement': 'pour non-paiement',
  sinistralité: 'pour sinistralité',
  'fausse déclaration': 'pour fausse déclaration',
}

// An RI drawn up more than 3 months before the effective date no longer shows the last months.
export function alerteFraicheur(arretee: Day | null, effet: Day | null): AlerteReleve | null {
  const limite = addMois(effet, -MOIS_FRAICHEUR_RELEVE)
  if (arretee === null || limite === null || arretee >= limite) return null
  return { level: 'amber', title: `Relevé arrêté au ${formatDateFR(arretee)}, plus de 3 mois avant la date d'effet` }
}

// A contract ended by the insurer for a reason the next one must know; nothing for other reasons.
export function alerteResiliation(motif: string | null, date: string | null, assureur: string | null): AlerteReleve | null {
  if (!motif || !MOTIFS_A_SIGNALER[motif]) return null
  return { level: 'amber', title: `Contrat résilié ${MOTIFS_A_SIGNALER[motif]}${date ? ` le ${date}` : ''}${assureur ? ` (${assureur})` : ''}` }
}

export function alertesReleve(propositions: readonly PropositionReleve[], retenu: Retenu, effet: Day | null): AlerteReleve[] {
  const alertes: AlerteReleve[] = []
  const ajouter = (a: AlerteReleve | null) => {
    if (a) alertes.push(a)
  }
  propositions.forEach((p, k) => {
    const r = (chemin: string) => `${k}:${chemin}`
    ajouter(alerteFraicheur(parseDateFR(retenu(r('dateArretee'), p.dateArretee)), effet))
    const assureur = retenu(r('assureur'), p.assureur)
    p.periodes.forEach((pe, n) => {
      const motif = retenu(r(`periodes.${n}.motif`), pe.motif)
      const date = retenu(r(`periodes.${n}.resiliation`), pe.resiliation) ?? retenu(r(`periodes.${n}.fin`), pe.fin)
      ajouter(alerteResiliation(motif, date, assureur))
    })
    const omis = p.sinistres.filter((s, n) => s.date && retenu(r(`sinistres.${n}.date`), s.date) === null)
    if (omis.length > 0) {
      const liste = omis.map((s) => `${s.date.valeur}${s.type ? ` ${s.type.valeur}` : ''}`).join(', ')
      alertes.push({ level: 'amber', title: `${omis.length} sinistre${omis.length > 1 ? 's' : ''} du relevé non repris dans le dossier : ${liste}` })
    }
  })
  return alertes
}

// The same checks on the relevés stored with a case, for the validation column.
export function alertesRelevesLus(releves: readonly ReleveLu[], effet: Day | null): AlerteReleve[] {
  return releves.flatMap((r) =>
    [alerteFraicheur(parseDateFR(r.arrete_au), effet), alerteResiliation(r.motif_resiliation, r.date_resiliation, r.assureur)].filter(
      (a): a is AlerteReleve => a !== null,
    ),
  )
}

// The relevé whose coefficient the case declares: the latest one that gives that figure.
export function releveDuCoefficient(releves: readonly ReleveLu[], crm: string): ReleveLu | null {
  const declare = normalizeCRM(crm.trim())
  if (declare === '') return null
  for (let k = releves.length - 1; k >= 0; k--) if (releves[k].crm === declare) return releves[k]
  return null
}
