import { describe, expect, it } from 'vitest'
import { parseDateFR } from '../formats'
import { alertesReleve } from './alertesReleve'
import { lireReleve } from './lireReleve'

const ri = lireReleve(`Cap Horizon Assurances
Informations arrêtées au 12/05/2026
Date d'effet : 05/05/2021
Date de résiliation : 04/02/2025   Motif : non-paiement
Sinistres
03/03/2023	Corporel	100 %
17/10/2024	Tentative de vol	non responsable
`)
const tout = <T,>(_: string, v: { valeur: T } | null) => v?.valeur ?? null

describe('checks of a relevé before it is confirmed', () => {
  it.each([
    ['12/08/2026', []],
    ['13/08/2026', ["Relevé arrêté au 12/05/2026, plus de 3 mois avant la date d'effet"]],
  ])('effective date %s', (effet, attendu) => {
    const titres = alertesReleve([ri], tout, parseDateFR(effet)).map((a) => a.title)
    expect(titres.filter((t) => t.startsWith('Relevé'))).toEqual(attendu)
  })

  it('names a termination for non-payment and the claims left out', () => {
    const sansVol = <T,>(chemin: string, v: { valeur: T } | null) => (chemin.startsWith('0:sinistres.1') ? null : (v?.valeur ?? null))
    expect(alertesReleve([ri], sansVol, null)).toEqual([
      { level: 'amber', title: 'Contrat résilié pour non-paiement le 04/02/2025 (Cap Horizon Assurances)' },
      { level: 'amber', title: '1 sinistre du relevé non repris dans le dossier : 17/10/2024 Tentative de vol' },
    ])
  })

  it('says nothing of a termination at the anniversary', () => {
    const p = lireReleve("Date d'effet : 01/01/2020\nDate de résiliation : 31/12/2024\nMotif : échéance")
    expect(alertesReleve([p], tout, null)).toEqual([])
  })
})
