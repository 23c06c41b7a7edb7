import { beforeEach, describe, expect, it, vi } from 'vitest'
import { mount, type VueWrapper } from '@vue/test-utils'
import { nextTick } from 'vue'
import * as historique from '../../domain/detailHistorique'
import { parseDateFR } from '../../domain/formats'
import ValidationAuto from './ValidationAuto.vue'
import ValidationMoto from './ValidationMoto.vue'
import { testWorkspace } from '../../test/testWorkspace'

vi.mock('../../domain/detailHistorique', async (importOriginal) => {
  const original = await importOriginal<typeof historique>()
  return { ...original, detailHistorique: vi.fn(original.detailHistorique) }
})

beforeEach(() => {
  vi.mocked(historique.detailHistorique).mockClear()
})

const p = (type: string, debut: string, fin: string, echeance: string) => ({ type, debut, fin, indicatif: '', echeance, immat: '' })

// Licence 10/01/2000; claims counted 01/09/2017 and 10/01/2018, in licence year 18, after four years
// at 0.50: the legal path forgives the 100 % claim, which occurred first.
const PARDON = {
  periodes: [p('auto', '01/01/2015', '31/12/2019', '10/01'), p('auto', '16/11/2016', '31/08/2030', '01/09')],
  corrections: {
    date_permis: '10/01/2000',
    crm_declare: '0.56',
    sinistres_saisis: [
      { type: 'Matériel', resp: '50%', date: '01/12/2016' },
      { type: 'Corporel', resp: '100%', date: '15/11/2016' },
    ],
  },
}

// The cells of the detail's rows, the parts of a cell separated by a space.
const texteCellule = (c: Element) => (c.children.length === 0 ? [c] : Array.from(c.children)).map((e) => e.textContent).join(' ')
const rangees = (w: VueWrapper | ReturnType<VueWrapper['find']>) =>
  w.findAll('.wsDetailTable tr.wsDetailLigne').map((r) => r.findAll('td').map((c) => texteCellule(c.element)))

describe('Détail du calcul', () => {
  it('is closed at first and computes nothing until opened, then shows both paths year by year', async () => {
    const ws = testWorkspace(PARDON, { dateEffet: parseDateFR('10/01/2018') })
    const w = mount(ValidationAuto, { props: { ws } })
    const bouton = w.find('button.wsDetailBouton')
    expect(bouton.text()).toBe('▸Détail du calcul')
    expect(bouton.attributes('aria-expanded')).toBe('false')
    expect(w.find('.wsDetailTable').exists()).toBe(false)
    ws.data.corrections!.crm_declare = '0.57'
    await nextTick()
    expect(historique.detailHistorique).not.toHaveBeenCalled()

    await bouton.trigger('click')
    expect(bouton.attributes('aria-expanded')).toBe('true')
    expect(w.find(`#${bouton.attributes('aria-controls')}`).exists()).toBe(true)
    expect(w.findAll('.wsDetailTable thead th').map((t) => t.text())).toEqual(['Année', 'Anniversaire du permis', 'Barème', 'Clause légale'])
    const lignes = rangees(w)
    expect(lignes).toHaveLength(18)
    expect(lignes[0]).toEqual(['1', '10/01/2001', '× 0,95 0,95', '× 0,95 0,95'])
    expect(lignes[13]).toEqual(['14', '10/01/2014', '− 0,01 0,50 depuis 1 an (noté 0,49) Barème prolongé', '× 0,95 0,50 Plancher'])
    expect(lignes[17]).toEqual(['18', '10/01/2018', '× 1,125 × 1,25 0,63', '× 1,125 0,56 Sinistre pardonné'])
    // the claims counted, in a row under their year only
    const annees = w.findAll('.wsDetailTable tbody')
    expect(annees.map((a) => a.find('tr.wsDetailSinistres').exists())).toEqual(Array.from({ length: 18 }, (_, i) => i === 17))
    expect(annees[17].findAll('.wsDetailSinistre').map((s) => s.text())).toEqual([
      'Mat 50% 01/12/2016 — compté à l\'échéance du 01/09/2017, survenu plus de 2 mois avant',
      'Corp 100% 15/11/2016 — survenu moins de 2 mois avant l\'échéance du 10/01/2017 : compté l\'année suivante, à l\'échéance du 10/01/2018 — pardonné (clause légale)',
    ])
    const marquees = annees.map((a) => a.classes().includes('wsDetailLigneRegle'))
    expect(marquees.map((m, i) => (m ? i + 1 : 0)).filter((a) => a > 0)).toEqual([13, 14, 15, 16, 17, 18])
    expect(w.find('.wsDetailRegle').attributes('title')).toBe('Plancher légal de 0,50')
    expect(w.findAll('.wsDetailLegende li').map((l) => l.text())).toEqual([
      'Plancher légal de 0,50',
      "Plancher légal de 0,50 atteint : l'outil note 0,01 de moins par année passée au plancher (0,49 pour 0,50 depuis 1 an)",
      'Premier sinistre pardonné après trois ans à 0,50',
    ])
    expect(w.find('.wsDetailFacteursUtilises').text()).toBe(
      'Facteurs standard : × 0,95 par an sans sinistre, × 1,25 (× 1,125 à 50 %) par sinistre responsable',
    )
    expect(w.find('.wsDetailMinimum').text()).toBe('Coefficient minimum atteignable : 0,56 (18 ans pleins de permis, clause légale)')

    // it follows the case while open, and closes again
    ws.data.corrections!.sinistres_saisis = []
    await nextTick()
    expect(rangees(w)).toHaveLength(18)
    expect(w.findAll('.wsDetailTable thead th').map((t) => t.text())).toContain('Clause légale')
    await bouton.trigger('click')
    expect(w.find('.wsDetailTable').exists()).toBe(false)
  })

  it('shows one coefficient column when both paths agree, and a hint without dates', async () => {
    const ws = testWorkspace({ corrections: { date_permis: '15/03/2014' } }, { dateEffet: parseDateFR('01/09/2024') })
    const w = mount(ValidationAuto, { props: { ws } })
    await w.find('button.wsDetailBouton').trigger('click')
    expect(w.findAll('.wsDetailTable thead th').map((t) => t.text())).toEqual(['Année', 'Anniversaire du permis', 'Coefficient'])
    expect(rangees(w).at(-1)).toEqual(['10', '15/03/2024', '× 0,95 0,57'])
    expect(w.find('.wsDetailMinimum').text()).toBe('Coefficient minimum atteignable : 0,57 (10 ans pleins de permis)')
    ws.dateEffet = null
    await nextTick()
    expect(w.find('.wsDetailVide').text()).toBe("Renseignez la date du permis et la date d'effet pour voir le détail.")
  })

  it('takes the factors of the "Tous déplacements" usage and says so', async () => {
    const ws = testWorkspace(
      { corrections: { date_permis: '15/03/2014', usage_vehicule: 'Tous déplacements' } },
      { dateEffet: parseDateFR('01/09/2024') },
    )
    const w = mount(ValidationAuto, { props: { ws } })
    await w.find('button.wsDetailBouton').trigger('click')
    expect(rangees(w).map((l) => l[2])).toEqual([
      '× 0,93 0,93', '× 0,93 0,86', '× 0,93 0,79', '× 0,93 0,73', '× 0,93 0,67',
      '× 0,93 0,62', '× 0,93 0,57', '× 0,93 0,53', '× 0,93 0,50 Plancher', '− 0,01 0,50 depuis 1 an (noté 0,49) Barème prolongé',
    ])
    expect(w.find('.wsDetailFacteursUtilises').text()).toBe(
      "Facteurs de l'usage « Tous déplacements » : × 0,93 par an sans sinistre, × 1,20 (× 1,10 à 50 %) par sinistre responsable",
    )
    expect(w.find('.wsValMinimum').text()).toBe('Minimum atteignable : 0,50 depuis 1 an (noté 0,49)')
  })

  it('has one detail under each coefficient of the moto column, each on its own history', async () => {
    const ws = testWorkspace(
      {
        periodes: [p('auto', '01/01/2015', '31/12/2024', '01/01'), p('moto', '01/01/2020', '31/12/2024', '01/01')],
        corrections: { date_permis_auto: '01/01/2010', date_permis_moto: '01/01/2020', sinistres_saisis: [{ type: 'Matériel', resp: '100%', date: '10/07/2022' }] },
      },
      { dateEffet: parseDateFR('01/06/2024'), motoMode: true },
    )
    const w = mount(ValidationMoto, { props: { ws } })
    const blocs = ['auto', 'moto'].map((nom) => w.find(`.wsAntecBlock-${nom}`))
    for (const b of blocs) await b.find('button.wsDetailBouton').trigger('click')
    expect(blocs.map((b) => rangees(b).length)).toEqual([14, 4])
    expect(blocs.map((b) => b.find('.wsDetailMinimum').text())).toEqual([
      'Coefficient minimum atteignable : 0,59 (14 ans pleins de permis)',
      'Coefficient minimum atteignable : 0,80 (4 ans pleins de permis)',
    ])
    const ids = blocs.map((b) => b.find('button.wsDetailBouton').attributes('aria-controls'))
    expect(new Set(ids).size).toBe(2)
  })
})
