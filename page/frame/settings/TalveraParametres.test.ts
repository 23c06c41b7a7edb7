import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { nextTick } from 'vue'
import { useConfirmStore } from '../../ui/confirm'
import { CONFIG_KEY, useConfigStore } from '../../stores/configStore'
import { stockage } from '../../test/setup'
import TalveraParametres from './TalveraParametres.vue'

// The dialog as a whole: opening, the sections' navigation, the toast and what crosses sections.
// Each section's own work is tested beside it.

const CONTRATS_KEY = 'talvera_portable_contrats_v1'
let wrapper: VueWrapper

function q<T extends Element = HTMLElement>(selector: string): T {
  const el = document.body.querySelector<T>(selector)
  if (!el) throw new Error(`absent : ${selector}`)
  return el
}

function boutonNomme(texte: string): HTMLButtonElement {
  const bouton = [...document.body.querySelectorAll<HTMLButtonElement>('.tpParam button')].find(
    (b) => b.textContent?.trim() === texte,
  )
  if (!bouton) throw new Error(`bouton absent : ${texte}`)
  return bouton
}

async function cliquer(texte: string): Promise<void> {
  boutonNomme(texte).click()
  await flushPromises()
}

async function saisir(selector: string, valeur: string): Promise<void> {
  const champ = q<HTMLInputElement>(selector)
  champ.value = valeur
  champ.dispatchEvent(new Event('input'))
  await nextTick()
}

function toast() {
  const el = q('.tpToast')
  return { texte: el.textContent?.trim(), visible: el.classList.contains('visible'), erreur: el.classList.contains('erreur') }
}

async function ouvrir(ouvert = true): Promise<void> {
  await wrapper.setProps({ ouvert })
  await flushPromises()
}

async function monter(): Promise<void> {
  wrapper = mount(TalveraParametres, { props: { ouvert: false }, attachTo: document.body })
  await ouvrir()
}

beforeEach(() => {
  vi.useFakeTimers({ now: new Date('2025-03-10T09:30:00Z') })
  vi.spyOn(console, 'error').mockImplementation(() => {})
})

afterEach(() => {
  wrapper.unmount()
  vi.useRealTimers()
  vi.restoreAllMocks()
})

describe('dialog', () => {
  it('fills the rule fields and the product rows from the stored configuration at opening', async () => {
    const produit = { code: 'X', label: 'Mon produit', compagnie: 'X', bien: 'AUTO', prefixes: ['810'] }
    stockage.items.set(CONFIG_KEY, JSON.stringify({ talvera: { produits: [produit], frise: { reliquat_jours: 20 } } }))
    await monter()
    expect(q<HTMLInputElement>('input[name="reliquat"]').value).toBe('20')
    await cliquer('Produits distribués')
    expect([...document.body.querySelectorAll<HTMLInputElement>('.tpLibelle')].map((c) => c.value)).toEqual(['Mon produit'])
  })

  it('reports a refused write and goes back to the stored rules', async () => {
    await monter()
    await saisir('input[name="hamon"]', '60')
    stockage.refuserCle = () => true
    await cliquer('Enregistrer les règles')
    expect(toast()).toMatchObject({ texte: "Enregistrement impossible : le stockage local a refusé l'écriture.", erreur: true })
    expect(useConfigStore().talveraHamonJours).toBe(33)
    expect(stockage.items.has(CONFIG_KEY)).toBe(false)
  })

  it('keeps the section across openings and replaces unsaved edits with the stored values', async () => {
    await monter()
    await saisir('input[name="auto"]', '99')
    await cliquer('Produits distribués')
    await ouvrir(false)
    expect(document.body.querySelector('.tpParam')).toBeNull()
    await ouvrir(true)
    expect(boutonNomme('Produits distribués').classList.contains('btnPrimary')).toBe(true)
    await cliquer('Règles de calcul')
    expect(q<HTMLInputElement>('input[name="auto"]').value).toBe('36')
  })

  it('hides the toast 2.4 s after the last message', async () => {
    await monter()
    await cliquer('Enregistrer les règles')
    await vi.advanceTimersByTimeAsync(2000)
    await cliquer('Enregistrer les règles')
    await vi.advanceTimersByTimeAsync(2000)
    expect(toast().visible).toBe(true)
    await vi.advanceTimersByTimeAsync(400)
    expect(toast().visible).toBe(false)
  })

  it('resets the settings after confirmation and shows the delivered values', async () => {
    stockage.items.set(CONFIG_KEY, JSON.stringify({ talvera: { ri_mois: { auto: 60 }, produits: [] } }))
    stockage.items.set(CONTRATS_KEY, '{"AB1":{}}')
    await monter()
    await cliquer('Données locales')
    await cliquer('Rétablir tous les paramètres')
    expect(useConfirmStore().etat?.opts).toMatchObject({ titre: 'Rétablir les paramètres', confirmer: 'Rétablir', danger: true })
    useConfirmStore().repondre(true)
    await flushPromises()
    expect(stockage.items.get(CONFIG_KEY)).toBe('{}')
    expect(stockage.items.get(CONTRATS_KEY)).toBe('{"AB1":{}}')
    expect(toast().texte).toBe('Paramètres rétablis')
    await cliquer('Règles de calcul')
    expect(q<HTMLInputElement>('input[name="auto"]').value).toBe('36')
  })

  it('keeps the brokerage in the configuration, beside the rules, and shows it again at the next opening', async () => {
    stockage.items.set(CONFIG_KEY, JSON.stringify({ talvera: { hamon: { jours: 40 } } }))
    await monter()
    await cliquer('Cabinet')
    await saisir('input[name="cabinet-nom"]', '  Cabinet Martin ')
    await saisir('input[name="cabinet-orias"]', '07 012 345')
    const adresse = q<HTMLTextAreaElement>('textarea[name="cabinet-adresse"]')
    adresse.value = '3 place du Marché\n69002 Lyon'
    adresse.dispatchEvent(new Event('input'))
    await saisir('input[name="cabinet-telephone"]', '04 78 00 00 00')
    await cliquer('Enregistrer le cabinet')
    expect(toast()).toMatchObject({ texte: 'Cabinet enregistré', erreur: false })
    expect(JSON.parse(stockage.items.get(CONFIG_KEY) ?? '{}')).toEqual({
      talvera: {
        hamon: { jours: 40 },
        cabinet: { nom: 'Cabinet Martin', orias: '07 012 345', adresse: '3 place du Marché\n69002 Lyon', telephone: '04 78 00 00 00' },
      },
    })
    expect(q<HTMLInputElement>('input[name="cabinet-nom"]').value).toBe('Cabinet Martin')
    await ouvrir(false)
    await ouvrir(true)
    expect(q<HTMLInputElement>('input[name="cabinet-orias"]').value).toBe('07 012 345')
    expect(useConfigStore().talveraCabinet.nom).toBe('Cabinet Martin')
  })
})
