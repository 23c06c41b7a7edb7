import { describe, expect, it } from 'vitest'
import { mount } from '@vue/test-utils'
import { parseDateFR } from '../../domain/formats'
import ValidationMoto from './ValidationMoto.vue'
import { testWorkspace, ligne } from '../../test/testWorkspace'

const jour = (t: string) => parseDateFR(t)
const p = (type: string, debut: string, fin: string) => ({ type, debut, fin, indicatif: '', echeance: '', immat: '' })
const visible = (el: { element: Element }) => (el.element as HTMLElement).style.display !== 'none'

describe('ValidationMoto', () => {
  it('shows its groups in order and the two history tabs', () => {
    const w = mount(ValidationMoto, { props: { ws: testWorkspace() } })
    expect(w.findAll('.wsValGroupTitle').map((t) => t.text())).toEqual(['Véhicule', 'Conducteur', 'Antécédents'])
    expect(w.findAll('.wsAntecTab').map((b) => b.text())).toEqual(['Auto', 'Moto'])
  })

  it('opens on "Auto", switches sub-tabs through the workspace record and keeps both blocks', async () => {
    const ws = testWorkspace()
    const w = mount(ValidationMoto, { props: { ws } })
    const [auto, moto] = w.findAll('.wsAntecTab')
    expect(auto.classes()).toContain('active')
    expect(visible(w.find('.wsAntecBlock-auto'))).toBe(true)
    expect(visible(w.find('.wsAntecBlock-moto'))).toBe(false)
    await moto.trigger('click')
    expect(ws._antecTab).toBe('moto')
    expect(moto.classes()).toContain('active')
    expect(auto.classes()).not.toContain('active')
    expect(visible(w.find('.wsAntecBlock-auto'))).toBe(false)
    expect(visible(w.find('.wsAntecBlock-moto'))).toBe(true)
    await auto.trigger('click')
    expect(ws._antecTab).toBe('auto')
    expect(ws.data).toEqual({})
  })

  it('opens on the sub-tab the record holds', () => {
    const w = mount(ValidationMoto, { props: { ws: testWorkspace({}, { _antecTab: 'moto' }) } })
    expect(visible(w.find('.wsAntecBlock-moto'))).toBe(true)
  })

  it('a claim being typed on "Moto" survives a switch and lands in the motorcycle list', async () => {
    const ws = testWorkspace()
    const w = mount(ValidationMoto, { props: { ws } })
    const [auto, moto] = w.findAll('.wsAntecTab')
    await moto.trigger('click')
    const bloc = w.find('.wsAntecBlock-moto')
    await bloc.find('.sinType').setValue('Corporel')
    await bloc.find('.sinDate').setValue('01/02/2023')
    await auto.trigger('click')
    await moto.trigger('click')
    const retrouve = w.find('.wsAntecBlock-moto')
    expect(retrouve.find<HTMLInputElement>('.sinDate').element.value).toBe('01/02/2023')
    expect(retrouve.find<HTMLSelectElement>('.sinType').element.value).toBe('Corporel')
    await retrouve.find('.sinAdd').trigger('click')
    expect(ws.data.corrections).toEqual({ sinistres_saisis_moto: [{ type: 'Corporel', date: '01/02/2023', resp: null }] })
  })

  it('shows the car coefficient under "CRM auto", with its warning', async () => {
    const ws = testWorkspace({ corrections: { crm_declare: '0.85', date_permis: '15/06/2022' } }, { dateEffet: jour('14/06/2024') })
    const w = mount(ValidationMoto, { props: { ws } })
    expect(ligne(w, 'CRM auto').find<HTMLInputElement>('input').element.value).toBe('0.85')
    // the car column's licence key is not the moto column's
    expect(ligne(w, 'CRM auto').find('.wsVigilBadge').exists()).toBe(false)
    const permis = ligne(w, 'Permis auto').find('input')
    await permis.setValue('15/06/2022')
    expect(ligne(w, 'CRM auto').find('.wsVigilBadge').attributes('aria-label')).toBe(
      'CRM auto 0,85 incohérent : permis obtenu le 15/06/2022 → 1 an plein d\'ancienneté à la date d\'effet → coefficient minimum atteignable 0,95.',
    )
    expect(ligne(w, 'CRM moto').find('.wsVigilBadge').exists()).toBe(false)
  })

  it('counts each history over its own periods and the moto look-back', () => {
    const ws = testWorkspace(
      { periodes: [p('auto', '01/01/2020', '31/12/2021'), p('auto', '01/01/2022', '31/12/2022'), p('moto', '15/02/2023', '31/12/2023')] },
      { dateEffet: jour('01/01/2024') },
    )
    const w = mount(ValidationMoto, { props: { ws } })
    const figures = w.findAll('.wsFriseVal').map((f) => f.text())
    expect(figures).toEqual(['12 mois', '12 mois', '11 mois', '13 mois'])
  })
})
