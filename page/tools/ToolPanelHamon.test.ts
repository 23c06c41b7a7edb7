import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { CONFIG_KEY, useConfigStore } from '../stores/configStore'
import { stockage } from '../test/setup'
import ToolPanelHamon from './ToolPanelHamon.vue'
let panneau: VueWrapper

async function monter(joursStockes?: number): Promise<void> {
  if (joursStockes !== undefined) stockage.items.set(CONFIG_KEY, JSON.stringify({ talvera: { hamon: { jours: joursStockes } } }))
  panneau = mount(ToolPanelHamon, { attachTo: document.body })
  await flushPromises()
}

const champ = () => panneau.find<HTMLInputElement>('.hamonDateInput')
const resultat = () => (panneau.find('.hamonResultat').exists() ? panneau.find('.hamonResultatDate').text() : null)
const calcul = () => panneau.find('.hamonResultatCalcul').text()

afterEach(() => {
  panneau.unmount()
  vi.unstubAllGlobals()
})

describe('ToolPanelHamon', () => {
  it('shows the empty state with the title, the label and the field as specified', async () => {
    await monter()
    expect(panneau.find('.wsToolPanelTitle').text()).toBe('Loi Hamon')
    expect(panneau.find('.hamonField').text()).toBe("Date d'envoi")
    expect(champ().attributes()).toMatchObject({
      placeholder: 'JJ/MM/AAAA',
      maxlength: '10',
      autocomplete: 'off',
      spellcheck: 'false',
    })
    expect(champ().classes()).not.toContain('is-valid')
    expect(champ().classes()).not.toContain('is-error')
    expect(panneau.find('.hamonVide').text()).toBe("Saisir une date d'envoi")
  })

  it.each([
    ['15/01/2025', '17/02/2025'],
    ['30/12/2024', '01/02/2025'],
    ['01/10/2025', '03/11/2025'],
  ])('with the default delay, %s gives %s', async (envoi, effet) => {
    await monter()
    await champ().setValue(envoi)
    expect(panneau.find('.hamonResultatLabel').text()).toBe("Date d'effet estimée")
    expect(resultat()).toBe(effet)
    expect(calcul()).toBe('= envoi + 33 jours')
  })

  it('shows the result at each keystroke and rewrites the text only when the field is left', async () => {
    await monter()
    await champ().setValue('1501')
    expect(champ().classes()).toContain('is-error')
    expect(resultat()).toBeNull()
    await champ().setValue('150125')
    expect(champ().classes()).toContain('is-valid')
    expect(resultat()).toBe('17/02/2025')
    expect(champ().element.value).toBe('150125')
    await champ().trigger('blur')
    expect(champ().element.value).toBe('15/01/2025')
    expect(champ().classes()).toContain('is-valid')
  })

  it('Enter leaves the field, which rewrites the date', async () => {
    await monter()
    champ().element.focus()
    await champ().setValue('01022025')
    await champ().trigger('keydown', { key: 'Enter' })
    expect(document.activeElement).not.toBe(champ().element)
    expect(champ().element.value).toBe('01/02/2025')
  })

  it('leaves a text that is no date as typed, with the error border and no result', async () => {
    await monter()
    await champ().setValue('31/02/2025')
    await champ().trigger('blur')
    expect(champ().element.value).toBe('31/02/2025')
    expect(champ().classes()).toContain('is-error')
    expect(resultat()).toBeNull()
    expect(panneau.find('.hamonVide').exists()).toBe(true)
  })

  it('reads the stored delay when mounted, and writes "jour" for a delay of 1', async () => {
    await monter(1)
    await champ().setValue('25/10/2025')
    expect(resultat()).toBe('26/10/2025')
    expect(calcul()).toBe('= envoi + 1 jour')
  })

  it('applies a new delay at once', async () => {
    await monter()
    await champ().setValue('15/01/2025')
    useConfigStore().saveModule('talvera', { hamon: { jours: 45 } })
    await flushPromises()
    expect(resultat()).toBe('01/03/2025')
    expect(calcul()).toBe('= envoi + 45 jours')
  })
})
