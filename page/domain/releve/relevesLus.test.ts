import { describe, expect, it } from 'vitest'
import { ajouterRelevesLus, lireRelevesLus, MAX_RELEVES_LUS, nomReleve, releveDeLaPeriode, type ReleveLu } from './relevesLus'

const CAP: ReleveLu = {
  assureur: 'Cap Horizon Assurances',
  arrete_au: '12/05/2026',
  motif_resiliation: 'non-paiement',
  date_resiliation: '04/02/2025',
  crm: '0.68',
  vehicule: 'auto',
  periodes: [
    { debut: '05/05/2021', fin: '04/02/2025' },
    { debut: '05/02/2025', fin: '' },
  ],
}
const VIDE: ReleveLu = { assureur: '', arrete_au: '', motif_resiliation: '', date_resiliation: '', crm: '', vehicule: 'auto', periodes: [] }

describe('the relevés stored with a case, read at the door', () => {
  it.each<[string, unknown, ReleveLu[]]>([
    ['well formed, as written', { releves_lus: [CAP] }, [CAP]],
    ['no corrections', null, []],
    ['no key', { crm_declare: '0.68' }, []],
    ['not a list', { releves_lus: { assureur: 'X' } }, []],
    ['entries that are not objects are dropped', { releves_lus: [null, 'x', 3, [CAP], CAP] }, [CAP]],
    ['members of the wrong type read as empty', { releves_lus: [{ assureur: 3, arrete_au: {}, crm: 0.68, periodes: 'x', vehicule: 'camion' }] }, [VIDE]],
    [
      'dates are normalised, unreadable ones dropped; a coefficient keeps the 0.85 form',
      { releves_lus: [{ arrete_au: '12.05.2026', date_resiliation: 'hier', crm: '68', periodes: [{ debut: '1/6/2018', fin: 'en cours' }, { debut: 'x' }, 5] }] },
      [{ ...VIDE, arrete_au: '12/05/2026', crm: '0.68', periodes: [{ debut: '01/06/2018', fin: '' }] }],
    ],
    ['an unknown termination reason reads as none', { releves_lus: [{ motif_resiliation: 'bon vouloir' }] }, [VIDE]],
    ['a moto relevé stays moto', { releves_lus: [{ vehicule: 'moto' }] }, [{ ...VIDE, vehicule: 'moto' }]],
    ['a long insurer name is cut', { releves_lus: [{ assureur: 'A'.repeat(500) }] }, [{ ...VIDE, assureur: 'A'.repeat(80) }]],
  ])('%s', (_, corrections, attendu) => {
    expect(lireRelevesLus(corrections)).toEqual(attendu)
  })

  it('keeps at most the latest relevés, and a relevé read again replaces its facts', () => {
    const beaucoup = Array.from({ length: 50 }, (_, k) => ({ ...CAP, assureur: `A${k}` }))
    expect(lireRelevesLus({ releves_lus: beaucoup }).map((r) => r.assureur)[0]).toBe(`A${50 - MAX_RELEVES_LUS}`)
    const relu = { ...CAP, crm: '0.72' }
    const autre = { ...CAP, assureur: 'Boréal' }
    expect(ajouterRelevesLus([CAP, autre], [relu])).toEqual([autre, relu])
  })

  it('finds the relevé a period was read from', () => {
    const autre = { ...CAP, assureur: 'Boréal', periodes: [{ debut: '01/06/2018', fin: '04/05/2021' }] }
    expect(releveDeLaPeriode([CAP, autre], '05/02/2025', '')).toBe(CAP)
    expect(releveDeLaPeriode([CAP, autre], '01/06/2018', '04/05/2021')).toBe(autre)
    expect(releveDeLaPeriode([CAP, autre], '01/06/2018', '')).toBeNull()
    expect(releveDeLaPeriode([CAP], '', '')).toBeNull()
    expect(nomReleve(CAP)).toBe('relevé Cap Horizon Assurances arrêté au 12/05/2026')
  })
})
