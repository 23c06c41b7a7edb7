import { describe, expect, it } from 'vitest'
import { correctionsLues } from '../domain/correctionsLues'
import { dayFromYMD } from '../domain/days'
import { periodesNormales } from '../workspace/periodes'
import { testWorkspace } from '../test/testWorkspace'
import { syntheseCas } from './synthese'

const periode = (type: string, debut: string, fin: string, echeance: string, immat: string, indicatif: string) => ({
  type,
  debut,
  fin,
  echeance,
  immat,
  indicatif,
})
const reglages = (riMois: number) => ({ riMois, interruptionMois: 24, reliquatJours: 15 })

// The car case: licence 15/03/2014, one claim of 10/07/2022 counted at 01/09/2023, 0,57 declared.
function casAuto() {
  return testWorkspace(
    {
      periodes: [periode('auto', '01/09/2019', '31/08/2024', '01/09', 'AB-123-CD', 'RI MAAF'), periode('auto', '', '', '', '', '')],
      corrections: {
        nom_souscripteur: 'Martin Léa',
        date_permis: '15/03/2014',
        crm_declare: '0.57',
        sinistres_saisis: [{ type: 'Matériel', date: '10/07/2022', resp: '100%' }],
      },
    },
    { ref: '810MIA777', dateEffet: dayFromYMD(2024, 9, 1) },
  )
}

// The moto case: a car history and a motorcycle history, a gap in the motorcycle cover and a
// motorcycle claim before its first period (counted at an assumed anniversary).
function casMoto() {
  return testWorkspace(
    {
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
    },
    { ref: '810MIA780', dateEffet: dayFromYMD(2025, 3, 1), motoMode: true },
  )
}

describe('the summary to paste', () => {
  it('of the car case', () => {
    const ws = casAuto()
    const texte = syntheseCas(ws, {
      produit: 'CMAM RS',
      entrees: { corrections: correctionsLues(ws.data.corrections), periodes: periodesNormales(ws), dateEffet: ws.dateEffet, ...reglages(36) },
    })
    expect(texte.split('\n')).toEqual([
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
    ])
  })

  it('of the moto case', () => {
    const ws = casMoto()
    const texte = syntheseCas(ws, {
      produit: '',
      entrees: { corrections: correctionsLues(ws.data.corrections), periodes: periodesNormales(ws), dateEffet: ws.dateEffet, ...reglages(24) },
    })
    expect(texte.split('\n')).toEqual([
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
    ])
  })
})
