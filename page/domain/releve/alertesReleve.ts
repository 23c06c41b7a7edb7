// Checks only a reader of relevés can make, shown in the dialog before the broker confirms:
// an RI drawn up more than 3 months before the effective date, a contract ended for non-payment,
// for claims or for a false statement, and claims of the RI the broker left out of the case.

import { addMois } from '../coverage'
import type { Day } from '../days'
import { formatDateFR, parseDateFR } from '../formats'
import type { Retenu } from './importReleve'
import type { PropositionReleve } from './proposition'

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

export function alertesReleve(propositions: readonly PropositionReleve[], retenu: Retenu, effet: Day | null): AlerteReleve[] {
  const alertes: AlerteReleve[] = []
  propositions.forEach((p, k) => {
    const r = (chemin: string) => `${k}:${chemin}`
    const arretee = parseDateFR(retenu(r('dateArretee'), p.dateArretee))
    const limite = addMois(effet, -MOIS_FRAICHEUR_RELEVE)
    if (arretee !== null && limite !== null && arretee < limite) {
      alertes.push({ level: 'amber', title: `Relevé arrêté au ${formatDateFR(arretee)}, plus de 3 mois avant la date d'effet` })
    }
    const assureur = retenu(r('assureur'), p.assureur)
    p.periodes.forEach((pe, n) => {
      const motif = retenu(r(`periodes.${n}.motif`), pe.motif)
      if (!motif || !MOTIFS_A_SIGNALER[motif]) return
      const date = retenu(r(`periodes.${n}.resiliation`), pe.resiliation) ?? retenu(r(`periodes.${n}.fin`), pe.fin)
      alertes.push({ level: 'amber', title: `Contrat résilié ${MOTIFS_A_SIGNALER[motif]}${date ? ` le ${date}` : ''}${assureur ? ` (${assureur})` : ''}` })
    })
    const omis = p.sinistres.filter((s, n) => s.date && retenu(r(`sinistres.${n}.date`), s.date) === null)
    if (omis.length > 0) {
      const liste = omis.map((s) => `${s.date.valeur}${s.type ? ` ${s.type.valeur}` : ''}`).join(', ')
      alertes.push({ level: 'amber', title: `${omis.length} sinistre${omis.length > 1 ? 's' : ''} du relevé non repris dans le dossier : ${liste}` })
    }
  })
  return alertes
}
