import type { Periode } from '../domain/lignesSaisies'

// The worked cases of the summary to paste, as the broker enters them: reference, effective date
// (dd/mm/yyyy), mode, period rows and corrections. Plain data, so that the unit tests and, through
// e2e/fixtures.ts, the browser tests read the same cases.
export interface CasSynthese {
  ref: string
  dateEffet: string
  motoMode: boolean
  periodes: Periode[]
  corrections: Record<string, unknown>
}

function periode(type: string, debut: string, fin: string, echeance: string, immat: string, indicatif: string): Periode {
  return { type, debut, fin, indicatif, echeance, immat }
}

// The car case: licence 15/03/2014, one claim of 10/07/2022 counted at 01/09/2023, 0,57 declared;
// an empty row after the period, which the summary leaves out.
export const CAS_AUTO: CasSynthese = {
  ref: '810MIA777',
  dateEffet: '01/09/2024',
  motoMode: false,
  periodes: [periode('auto', '01/09/2019', '31/08/2024', '01/09', 'AB-123-CD', 'RI MAAF'), periode('auto', '', '', '', '', '')],
  corrections: {
    nom_souscripteur: 'Martin Léa',
    date_permis: '15/03/2014',
    crm_declare: '0.57',
    sinistres_saisis: [{ type: 'Matériel', date: '10/07/2022', resp: '100%' }],
  },
}

// The moto case: a car history and a motorcycle history, a gap in the motorcycle cover and a
// motorcycle claim before its first period (counted at an assumed anniversary).
export const CAS_MOTO: CasSynthese = {
  ref: '810MIA780',
  dateEffet: '01/03/2025',
  motoMode: true,
  periodes: [
    periode('auto', '01/03/2021', '28/02/2025', '01/03', 'AB-123-CD', 'RI Allianz'),
    periode('moto', '15/04/2022', '31/08/2024', '15/04', 'EF-456-GH', 'RI AMV'),
  ],
  corrections: {
    nom_souscripteur: 'Petit Jean',
    date_permis_auto: '01/06/2008',
    date_permis_moto: '01/06/2016',
    crm_declare: '0.64',
    crm_declare_moto: '0,76',
    sinistres_saisis_moto: [{ type: 'Matériel', date: '05/06/2021', resp: '100%' }],
  },
}

// The summaries of the two cases, line by line: the car case for the product "CMAM RS", the moto
// case for no product.
export const SYNTHESE_AUTO: readonly string[] = [
  'Synthèse des antécédents — 810MIA777',
  'Produit : CMAM RS — auto',
  "Date d'effet : 01/09/2024",
  'Conducteur : Martin Léa, permis du 15/03/2014',
  'CRM déclaré : 0,57 — minimum atteignable 0,75',
  'Couverture sur 36 mois : 36 mois assurés, interruption : aucune',
  'Trous de couverture : du 31/08/2024 au 01/09/2024 (1 j)',
  'Sinistres comptés : Mat 100% 10/07/2022 (compté au 01/09/2023)',
  'Alerte : CRM déclaré 0,57 incohérent : avec 100% du 10/07/2022 (échéance du 01/09/2023), le coefficient minimum ' +
    'atteignable est 0,75. Une année comportant un sinistre engageant ne bénéficie pas de la réduction de 5 %, et chaque ' +
    'calcul est tronqué à deux décimales.',
  'Périodes :',
  '- Auto du 01/09/2019 au 31/08/2024, échéance 01/09, AB-123-CD, RI MAAF',
]

export const SYNTHESE_MOTO: readonly string[] = [
  'Synthèse des antécédents — 810MIA780',
  'Produit : — — moto',
  "Date d'effet : 01/03/2025",
  'Conducteur : Petit Jean, permis auto du 01/06/2008, permis moto du 01/06/2016',
  'CRM auto : 0,64 — minimum atteignable 0,50 depuis 3 ans (noté 0,47)',
  'Couverture auto sur 24 mois : 24 mois assurés, interruption : aucune',
  'Trous de couverture auto : du 28/02/2025 au 01/03/2025 (1 j)',
  'Sinistres comptés auto : aucun',
  'CRM moto : 0,76 — minimum atteignable 0,64 — 0,85 si le sinistre du 05/06/2021 est pris en compte',
  'Couverture moto sur 24 mois : 18 mois assurés, interruption : 6 mois',
  'Trous de couverture moto : du 31/08/2024 au 01/03/2025 (6 mois et 1 j)',
  'Sinistres comptés moto : Mat 100% 05/06/2021 (échéance supposée au 01/06/2022)',
  'À vérifier moto : CRM moto 0,76 à vérifier : avec 100% du 05/06/2021 (échéance SUPPOSÉE au 01/06/2022, aucune période ' +
    'saisie ne couvre ce sinistre), le coefficient minimum atteignable serait 0,85. Une année comportant un sinistre engageant ' +
    'ne bénéficie pas de la réduction de 5 %, et chaque calcul est tronqué à deux décimales. Saisir la période qui porte ce ' +
    "sinistre pour trancher — tant qu'elle manque, l'échéance retenue n'est qu'une hypothèse.",
  'Périodes :',
  '- Auto du 01/03/2021 au 28/02/2025, échéance 01/03, AB-123-CD, RI Allianz',
  '- Moto du 15/04/2022 au 31/08/2024, échéance 15/04, EF-456-GH, RI AMV',
]
