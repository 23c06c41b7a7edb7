import { afterEach, describe, expect, it } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { nextTick } from 'vue'
import { REGLAGES } from '../../domain/reglages'
import { CONFIG_KEY, useConfigStore } from '../../stores/configStore'
import { stockage } from '../../test/setup'
import SectionRegles from './SectionRegles.vue'
import { creerSessionParametres, SESSION_PARAMETRES, type SessionParametres } from './sessionParametres'
let session: SessionParametres
let wrapper: VueWrapper

function champ(cle: string): HTMLInputElement {
  const el = (wrapper.element as HTMLElement).querySelector<HTMLInputElement>(`input[name="${cle}"]`)
  if (!el) throw new Error(`absent : ${cle}`)
  return el
}

async function saisir(cle: string, valeur: string): Promise<void> {
  champ(cle).value = valeur
  champ(cle).dispatchEvent(new Event('input'))
  await nextTick()
}

async function enregistrer(): Promise<void> {
  await wrapper.get('.solvik-btn-save').trigger('click')
  await flushPromises()
}

// The section as the dialog shows it after opening: the configuration loaded, the fields filled.
async function monter(): Promise<void> {
  await useConfigStore().load()
  session = creerSessionParametres()
  session.remplirRegles()
  wrapper = mount(SectionRegles, { global: { provide: { [SESSION_PARAMETRES]: session } } })
}

afterEach(() => {
  wrapper.unmount()
  session.annulerToast()
})

describe('rules section', () => {
  it('saves the five rules, an out-of-range value as its default, and shows what was saved', async () => {
    stockage.items.set(CONFIG_KEY, JSON.stringify({ talvera: { produits: [], frise: { reliquat_jours: 20 } } }))
    await monter()
    expect(champ('reliquat').value).toBe('20')
    await saisir('auto', '48')
    await saisir('reliquat', '150')
    await enregistrer()
    expect(JSON.parse(stockage.items.get(CONFIG_KEY)!).talvera).toEqual({
      produits: [],
      ri_mois: { auto: 48, moto: 24 },
      frise: { interruption_mois: 24, reliquat_jours: 15 },
      hamon: { jours: 33 },
    })
    expect(champ('reliquat').value).toBe('15')
    expect(useConfigStore().talveraFrise.reliquatJours).toBe(15)
    expect({ ...session.toast }).toEqual({ texte: 'Règles enregistrées', visible: true, erreur: false })
  })

  it('gives each rule field the range and, unset, the default of its setting', async () => {
    await monter()
    const champs = Object.entries(REGLAGES).map(([cle, { min, max, defaut }]) => ({
      cle,
      bornes: [champ(cle).min, champ(cle).max, champ(cle).value],
      attendu: [String(min), String(max), String(defaut)],
    }))
    for (const { cle, bornes, attendu } of champs) expect(bornes, cle).toEqual(attendu)
  })
})
