import { describe, expect, it } from 'vitest'
import { mount } from '@vue/test-utils'
import { nextTick } from 'vue'
import { parseDateFR } from '../../domain/formats'
import ValidationAuto from './ValidationAuto.vue'
import { useConfigStore } from '../../stores/configStore'
import { testWorkspace, ligne } from '../../test/testWorkspace'

const jour = (t: string) => parseDateFR(t)
const p = (type: string, debut: string, fin: string, echeance = '') => ({ type, debut, fin, indicatif: '', echeance, immat: '' })

describe('ValidationAuto', () => {
  it('shows the three groups in order, the claims entry after the last row', () => {
    const w = mount(ValidationAuto, { props: { ws: testWorkspace() } })
    expect(w.findAll('.wsValGroupTitle').map((t) => t.text())).toEqual(['Véhicule', 'Permis', 'Antécédents'])
    // the claims entry follows the last row of "Antécédents"
    expect(w.findAll('.wsValGroup')[2].find('.sinForm').exists()).toBe(true)
  })

  it('shows the months of cover and follows the periods and the settings', async () => {
    const ws = testWorkspace(
      { periodes: [p('auto', '01/01/2020', '31/12/2021'), p('auto', '01/01/2022', '31/12/2022'), p('moto', '15/02/2023', '31/12/2023')] },
      { dateEffet: jour('01/01/2024') },
    )
    const w = mount(ValidationAuto, { props: { ws } })
    expect(ligne(w, 'Mois assurance').find('.wsFriseVal').text()).toBe('35 mois')
    expect(ligne(w, 'Interruption').find('.wsFriseVal').classes()).toContain('interrupt')
    expect(ligne(w, 'Interruption').find('.wsFriseVal').text()).toBe('1 mois')
    ws.data.periodes![1].fin = '15/02/2023'
    await nextTick()
    expect(ligne(w, 'Mois assurance').find('.wsFriseVal').text()).toBe('36 mois')
    expect(ligne(w, 'Interruption').find('.wsFriseVal').text()).toBe('Aucune')
    useConfigStore().config = { talvera: { ri_mois: { auto: 60 } } }
    await nextTick()
    expect(ligne(w, 'Interruption').find('.wsFriseVal').text()).toBe('12 mois')
    ws.dateEffet = null
    await nextTick()
    expect(ligne(w, 'Mois assurance').find('.wsFriseVal').text()).toBe('—')
  })

  it('raises the badge for a too-low coefficient and drops it when corrected', async () => {
    const ws = testWorkspace({}, { dateEffet: jour('14/06/2024') })
    const w = mount(ValidationAuto, { props: { ws } })
    const permis = ligne(w, 'Permis').find('input')
    await permis.setValue('15/6/22')
    await permis.trigger('blur')
    expect(ws.data.corrections).toEqual({ date_permis: '15/06/2022' })
    const crm = ligne(w, 'CRM déclaré').find('input')
    // 85 reads as a malus while typed; leaving the field makes it 0.85
    await crm.setValue('85')
    expect(ligne(w, 'CRM déclaré').find('.wsVigilBadge').exists()).toBe(false)
    await crm.trigger('blur')
    expect(ws.data.corrections).toEqual({ date_permis: '15/06/2022', crm_declare: '0.85' })
    const badge = ligne(w, 'CRM déclaré').find('.wsVigilBadge')
    expect(badge.attributes('aria-label')).toBe(
      'CRM déclaré 0,85 incohérent : permis obtenu le 15/06/2022 → 1 an plein d\'ancienneté à la date d\'effet → coefficient minimum atteignable 0,95.',
    )
    expect(badge.classes()).toContain('wsVigilBadge-red')
    expect(crm.classes()).toContain('has-value')
    expect(crm.classes()).not.toContain('vigil')
    await crm.setValue('0,95')
    expect(ligne(w, 'CRM déclaré').find('.wsVigilBadge').exists()).toBe(false)
  })

  it('outlines the empty coefficient when a claim was never taken into account', () => {
    const ws = testWorkspace(
      {
        periodes: [p('auto', '01/09/2021', '15/10/2023', '01/09')],
        corrections: { sinistres_saisis: [{ type: 'Matériel', date: '20/07/2023', resp: '100%' }] },
      },
      { dateEffet: jour('01/01/2024') },
    )
    const w = mount(ValidationAuto, { props: { ws } })
    const crm = ligne(w, 'CRM déclaré').find('input')
    expect(crm.classes()).toEqual(expect.arrayContaining(['vigil', 'vigil-amber']))
    expect(crm.attributes('placeholder')).toBe('⚠ 0.00')
    expect(ligne(w, 'CRM déclaré').find('.wsVigilBadge').attributes('aria-label')).toBe(
      'Sinistre Mat 100% du 20/07/2023 : survenu moins de 2 mois avant l\'échéance du 01/09/2023, il n\'a pas pu être pris en compte à cette échéance — et la période s\'arrête le 15/10/2023 sans nouvelle échéance pour le rattraper. Vérifier que le coefficient déclaré en tient compte.',
    )
  })

  it('a claim added through the claims entry reaches the warning', async () => {
    const ws = testWorkspace({ periodes: [p('auto', '01/09/2021', '15/10/2023', '01/09')] }, { dateEffet: jour('01/01/2024') })
    const w = mount(ValidationAuto, { props: { ws } })
    expect(ligne(w, 'CRM déclaré').find('.wsVigilBadge').exists()).toBe(false)
    await w.find('.sinType').setValue('Matériel')
    await w.find('.sinResp').setValue('100%')
    await w.find('.sinDate').setValue('20/07/2023')
    await w.find('.sinAdd').trigger('click')
    expect(ligne(w, 'CRM déclaré').find('.wsVigilBadge').classes()).toContain('wsVigilBadge-amber')
  })

  it('the fields follow a load', async () => {
    const ws = testWorkspace({ corrections: { nom_souscripteur: 'Durand', usage_vehicule: 'Privé', mode_financement: 'Leasing' } })
    const w = mount(ValidationAuto, { props: { ws } })
    expect(ligne(w, 'Nom').find<HTMLInputElement>('input').element.value).toBe('Durand')
    ws.data = { corrections: { nom_souscripteur: 'Martin' } }
    await nextTick()
    expect(ligne(w, 'Nom').find<HTMLInputElement>('input').element.value).toBe('Martin')
    expect(ligne(w, 'Usage').find<HTMLSelectElement>('select').element.value).toBe('')
    expect(ligne(w, 'Financement').find('button').classes()).not.toContain('active')
  })
})
