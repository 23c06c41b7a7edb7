import { describe, expect, it } from 'vitest'
import { mount } from '@vue/test-utils'
import CorrSelect from './CorrSelect.vue'
import FriseValResult from './FriseValResult.vue'
import TriButtons from './TriButtons.vue'
import ValField from './ValField.vue'
import { testWorkspace } from '../../test/testWorkspace'

describe('ValField', () => {
  it('shows the label and the control, no badge without a warning', () => {
    const w = mount(ValField, { props: { label: 'CRM déclaré' }, slots: { default: '<input class="c" />' } })
    expect(w.find('.wsValLabel').text()).toBe('CRM déclaré')
    expect(w.find('.wsValControl .c').exists()).toBe(true)
    expect(w.find('.wsVigilBadge').exists()).toBe(false)
  })

  it.each([
    ['red', 'wsVigilBadge-red'],
    ['amber', 'wsVigilBadge-amber'],
    [undefined, 'wsVigilBadge-amber'],
  ])('puts a %s badge right after the label, its accessible name the whole title', (level, classe) => {
    const title = 'Premier paragraphe.\n\nSecond paragraphe.'
    const w = mount(ValField, { props: { label: 'CRM auto', vigil: { level, title } as never } })
    const badge = w.find('.wsVigilBadge')
    expect(badge.text()).toBe('i')
    expect(badge.classes()).toContain(classe)
    expect(badge.attributes('aria-label')).toBe(title)
    expect(w.find('.wsValLabel').element.nextElementSibling).toBe(badge.element)
  })

  it.each([
    ['red', 'wsVigilTexte-red'],
    ['amber', 'wsVigilTexte-amber'],
  ])('writes a %s warning out under the row, paragraph by paragraph, and makes its badge focusable', (level, classe) => {
    const title = 'Premier paragraphe.\n\nSecond paragraphe.'
    const w = mount(ValField, {
      props: { label: 'CRM auto', vigil: { level, title } as never },
      slots: { default: '<input class="c" />', sous: 'Minimum atteignable : 0,95' },
    })
    const texte = w.find('.wsVigilTexte')
    expect(texte.classes()).toContain(classe)
    expect(texte.findAll('p').map((p) => p.text())).toEqual(['Premier paragraphe.', 'Second paragraphe.'])
    expect(w.find('.wsVigilBadge').attributes('tabindex')).toBe('0')
    expect(w.find('.wsVigilBadge').attributes('title')).toBeUndefined()
    expect(w.find('.wsValSous').text()).toBe('Minimum atteignable : 0,95')
    // The line under the control, then the warning: both after the control.
    expect(w.find('.wsValControl').element.nextElementSibling).toBe(w.find('.wsValSous').element)
  })

  it('writes nothing out without a warning', () => {
    const w = mount(ValField, { props: { label: 'Nom' }, slots: { default: '<input />' } })
    expect(w.find('.wsVigilTexte').exists()).toBe(false)
    expect(w.find('.wsValSous').exists()).toBe(false)
  })
})

describe('TriButtons', () => {
  it('switches a single button on and off', async () => {
    const ws = testWorkspace()
    const w = mount(TriButtons, { props: { ws, corrKey: 'mode_financement', opts: [{ label: 'Leasing', color: 'amber' }] } })
    const bouton = w.find('button')
    expect(bouton.text()).toBe('Leasing')
    await bouton.trigger('click')
    expect(ws.data.corrections).toEqual({ mode_financement: 'Leasing' })
    expect(bouton.classes()).toEqual(expect.arrayContaining(['active', 'wsTriBtn-amber']))
    await bouton.trigger('click')
    expect(ws.data.corrections).toEqual({})
    expect(bouton.classes()).not.toContain('active')
  })

  it('stores the clicked label among several; texts take the accent colour', async () => {
    const ws = testWorkspace({ corrections: { choix: 'Oui' } })
    const w = mount(TriButtons, { props: { ws, corrKey: 'choix', opts: ['Oui', { label: 'Non', color: 'green' }] } })
    const [oui, non] = w.findAll('button')
    expect(oui.classes()).toEqual(expect.arrayContaining(['active', 'wsTriBtn-accent']))
    await non.trigger('click')
    expect(ws.data.corrections).toEqual({ choix: 'Non' })
    expect(non.classes()).toEqual(expect.arrayContaining(['active', 'wsTriBtn-green']))
    expect(oui.classes()).not.toContain('active')
  })
})

describe('CorrSelect', () => {
  it('offers "—" then the choices, stores a choice and removes the key for "—"', async () => {
    const ws = testWorkspace()
    const w = mount(CorrSelect, { props: { ws, corrKey: 'usage_vehicule', opts: ['Privé', 'Professionnel'] } })
    expect(w.findAll('option').map((o) => [o.attributes('value'), o.text()])).toEqual([
      ['', '—'],
      ['Privé', 'Privé'],
      ['Professionnel', 'Professionnel'],
    ])
    const select = w.find<HTMLSelectElement>('select')
    await select.setValue('Professionnel')
    expect(ws.data.corrections).toEqual({ usage_vehicule: 'Professionnel' })
    expect(select.classes()).toContain('has-value')
    await select.setValue('')
    expect(ws.data.corrections).toEqual({})
    expect(select.classes()).not.toContain('has-value')
  })

  it('shows the stored value', () => {
    const ws = testWorkspace({ corrections: { origine_permis: 'Européen' } })
    const w = mount(CorrSelect, { props: { ws, corrKey: 'origine_permis', opts: ['Français', 'Européen'] } })
    expect(w.find<HTMLSelectElement>('select').element.value).toBe('Européen')
  })
})

describe('FriseValResult', () => {
  it.each([
    ['35 mois', false, '35 mois', ['wsFriseVal']],
    ['1 mois', true, '1 mois', ['wsFriseVal', 'interrupt']],
    [null, false, '—', ['wsFriseVal', 'empty']],
    [null, true, '—', ['wsFriseVal', 'empty']],
  ])('value %j, interruption %s', (value, isInterrupt, texte, classes) => {
    const w = mount(FriseValResult, { props: { value, isInterrupt } })
    expect(w.text()).toBe(texte)
    expect(w.classes()).toEqual(classes)
  })
})
