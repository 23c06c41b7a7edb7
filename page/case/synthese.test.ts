import { describe, expect, it } from 'vitest'
import { CAS_AUTO, CAS_MOTO, type CasSynthese } from '../test/casSynthese'
import { d } from '../test/jours'
import { correctionsLues } from '../domain/correctionsLues'
import { periodesNormales } from '../workspace/periodes'
import { testWorkspace } from '../test/testWorkspace'
import { syntheseCas } from './synthese'

const reglages = (riMois: number) => ({ riMois, interruptionMois: 24, reliquatJours: 15 })

// The case open in a workspace, on a copy of its data.
function espace(cas: CasSynthese) {
  const { periodes, corrections } = structuredClone(cas)
  return testWorkspace({ periodes, corrections }, { ref: cas.ref, dateEffet: d(cas.dateEffet), motoMode: cas.motoMode })
}

describe('the summary to paste', () => {
  it('of the car case', () => {
    const ws = espace(CAS_AUTO)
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
    const ws = espace(CAS_MOTO)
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
