import { afterEach, describe, expect, it } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { nextTick } from 'vue'
import { PRODUITS_DEFAUT } from '../../domain/catalogue'
import { CONFIG_KEY, useConfigStore } from '../../stores/configStore'
import { stockage } from '../../test/setup'
import SectionProduits from './SectionProduits.vue'
import { creerSessionParametres, SESSION_PARAMETRES, type SessionParametres } from './sessionParametres'
let session: SessionParametres
let wrapper: VueWrapper

function tous<T extends Element = HTMLElement>(selector: string): T[] {
  return [...(wrapper.element as HTMLElement).querySelectorAll<T>(selector)]
}

async function cliquer(texte: string): Promise<void> {
  const bouton = tous<HTMLButtonElement>('button').find((b) => b.textContent?.trim() === texte)
  if (!bouton) throw new Error(`bouton absent : ${texte}`)
  bouton.click()
  await flushPromises()
}

function produitsStockes(): unknown[] {
  return JSON.parse(stockage.items.get(CONFIG_KEY) ?? '{}').talvera.produits
}

// The section as the dialog shows it after opening: the configuration loaded, the rows filled.
async function monter(): Promise<void> {
  await useConfigStore().load()
  session = creerSessionParametres()
  session.remplirProduits()
  wrapper = mount(SectionProduits, { global: { provide: { [SESSION_PARAMETRES]: session } } })
}

afterEach(() => {
  wrapper.unmount()
  session.annulerToast()
})

describe('products section', () => {
  it('shows the built-in table while the configuration holds no list', async () => {
    await monter()
    expect(tous('.tpProduit')).toHaveLength(PRODUITS_DEFAUT.length)
    const ra = tous<HTMLInputElement>('.tpPrefixes').map((c) => c.value)
    expect(ra).toContain('814MIA, 816MIA')
  })

  it('saves a new product with its derived code and the prefixes typed character by character', async () => {
    await monter()
    await cliquer('Ajouter un produit')
    const derniere = tous('.tpProduit').at(-1)!
    const champ = (classe: string) => derniere.querySelector<HTMLInputElement>(classe)!
    champ('.tpLibelle').value = 'Auto Sécurité +'
    champ('.tpLibelle').dispatchEvent(new Event('input'))
    champ('.tpCompagnie').value = 'maaf'
    champ('.tpCompagnie').dispatchEvent(new Event('input'))
    const texte = '814mia, 816mia'
    for (let i = 1; i <= texte.length; i++) {
      champ('.tpPrefixes').value = texte.slice(0, i)
      champ('.tpPrefixes').dispatchEvent(new Event('input'))
      await nextTick()
    }
    expect(champ('.tpPrefixes').value).toBe('814mia, 816mia')
    await cliquer('Enregistrer le référentiel')
    expect(produitsStockes().at(-1)).toEqual({
      code: 'AUTO_SECURITE',
      label: 'Auto Sécurité +',
      compagnie: 'MAAF',
      bien: 'AUTO',
      prefixes: ['814MIA', '816MIA'],
    })
    expect(session.toast.texte).toBe('Référentiel enregistré')
    expect(tous<HTMLOptionElement>('#tp-compagnies option').map((o) => o.value))
      .toEqual(['CMAM', 'ALLIANZ', 'EQUITE', 'MAAF'])
  })

  it('stores an empty list when every row is deleted, and the built-in table applies again', async () => {
    await monter()
    let supprimer: HTMLElement | null
    while ((supprimer = (wrapper.element as HTMLElement).querySelector('.tpSupprimer'))) {
      supprimer.click()
      await nextTick()
    }
    await cliquer('Enregistrer le référentiel')
    expect(produitsStockes()).toEqual([])
    expect(useConfigStore().talveraProduits).toEqual(PRODUITS_DEFAUT)
    expect(tous('.tpProduit')).toHaveLength(PRODUITS_DEFAUT.length)
  })
})
