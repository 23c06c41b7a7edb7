import { describe, expect, it } from 'vitest'
import { correctionsLues } from '../correctionsLues'
import { parseDateFR } from '../formats'
import { alertesReleve } from './alertesReleve'
import { lireReleve } from './lireReleve'
import { validationAuto, validationMoto } from '../validation'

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

describe('checks of the relevés stored with a case, in the validation column', () => {
  const faits = { assureur: 'Cap Horizon Assurances', arrete_au: '12/05/2026', motif_resiliation: 'non-paiement', date_resiliation: '04/02/2025', crm: '0.68', vehicule: 'auto', periodes: [] }
  const effet = (t: string) => parseDateFR(t)
  const titres = (corrections: object, date: string) =>
    validationAuto({ corrections: correctionsLues(corrections), periodes: [], dateEffet: effet(date), riMois: 36, interruptionMois: 24, reliquatJours: 15 }).vigil?.title.split('\n\n') ?? []

  it.each<[string, object, string, string[]]>([
    ['nothing without a relevé', {}, '13/08/2026', []],
    ['a fresh relevé ended at the anniversary', { releves_lus: [{ ...faits, motif_resiliation: 'échéance' }] }, '12/08/2026', []],
    [
      'too old for the effective date, and ended for non-payment',
      { releves_lus: [faits] },
      '13/08/2026',
      ["Relevé arrêté au 12/05/2026, plus de 3 mois avant la date d'effet", 'Contrat résilié pour non-paiement le 04/02/2025 (Cap Horizon Assurances)'],
    ],
    ['ended for claims', { releves_lus: [{ ...faits, motif_resiliation: 'sinistralité', date_resiliation: '' }] }, '01/06/2026', ['Contrat résilié pour sinistralité (Cap Horizon Assurances)']],
    ['stored data of the wrong shape says nothing', { releves_lus: [{ arrete_au: 12052026, motif_resiliation: ['non-paiement'] }] }, '13/08/2030', []],
  ])('%s', (_, corrections, date, attendu) => {
    expect(titres(corrections, date)).toEqual(attendu)
  })

  it('the red warning on a coefficient taken from a relevé names the relevé', () => {
    const corrections = { date_permis: '01/06/2024', releves_lus: [faits] }
    const tete = (crm: string) => titres({ ...corrections, crm_declare: crm }, '01/06/2026')[0]
    expect(tete('0.68')).toMatch(/^CRM déclaré \(relevé Cap Horizon Assurances arrêté au 12\/05\/2026\) 0,68 incohérent : permis obtenu le 01\/06\/2024/)
    // A coefficient typed by the broker is his, not the relevé's.
    expect(tete('0.70')).toMatch(/^CRM déclaré 0,70 incohérent/)
  })

  it('in the moto column, a relevé counts in the history it was imported into', () => {
    const corrections = { releves_lus: [{ ...faits, vehicule: 'moto' }] }
    const r = validationMoto({ corrections: correctionsLues(corrections), periodes: [], dateEffet: effet('01/06/2026'), riMois: 24, interruptionMois: 24, reliquatJours: 15 })
    expect(r.auto.vigil).toBeNull()
    expect(r.moto.vigil?.title).toBe('Contrat résilié pour non-paiement le 04/02/2025 (Cap Horizon Assurances)')
  })
})
