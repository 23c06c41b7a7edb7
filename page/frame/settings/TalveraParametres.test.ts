import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createPinia, setActivePinia, type Pinia } from 'pinia'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { nextTick } from 'vue'
import { PRODUITS_DEFAUT } from '../../domain/catalogue'
import { REGLAGES } from '../../domain/reglages'
import { useConfirmStore } from '../../ui/confirm'
import { CONFIG_KEY, useConfigStore } from '../../stores/configStore'
import { createTestLocalStorage } from '../../test/testLocalStorage'
import { useWorkspacesStore } from '../../workspace/workspaces'
import TalveraParametres from './TalveraParametres.vue'
import { offrirFichier, rechargerPage } from '../navigateur'

vi.mock('../navigateur', () => ({ offrirFichier: vi.fn(), rechargerPage: vi.fn() }))

const CONTRATS_KEY = 'talvera_portable_contrats_v1'
const LIST_KEY = 'solvik_ws_local'
const storage = createTestLocalStorage()

let pinia: Pinia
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

function configStockee(): Record<string, Record<string, unknown>> {
  return JSON.parse(storage.items.get(CONFIG_KEY) ?? '{}')
}

async function ouvrir(ouvert = true): Promise<void> {
  await wrapper.setProps({ ouvert })
  await flushPromises()
}

async function monter(): Promise<void> {
  wrapper = mount(TalveraParametres, { props: { ouvert: false }, global: { plugins: [pinia] }, attachTo: document.body })
  await ouvrir()
}

// A file picker as the browser gives it: emptying its value empties its file list.
function choisirFichier(contenu: string | null): HTMLInputElement {
  const selecteur = q<HTMLInputElement>('.tpFichier')
  let fichiers: File[] = contenu === null ? [] : [new File([contenu], 'talvera-sauvegarde-2025-03-10.json')]
  Object.defineProperty(selecteur, 'files', { configurable: true, get: () => fichiers })
  Object.defineProperty(selecteur, 'value', {
    configurable: true,
    get: () => (fichiers.length ? 'C:\\fakepath\\sauvegarde.json' : ''),
    set: (v: string) => {
      if (v === '') fichiers = []
    },
  })
  selecteur.dispatchEvent(new Event('change'))
  return selecteur
}

beforeEach(() => {
  vi.useFakeTimers({ now: new Date('2025-03-10T09:30:00Z') })
  storage.items.clear()
  storage.refuse = false
  vi.stubGlobal('localStorage', storage)
  vi.mocked(offrirFichier).mockClear()
  vi.mocked(rechargerPage).mockClear()
  vi.spyOn(console, 'error').mockImplementation(() => {})
  pinia = createPinia()
  setActivePinia(pinia)
})

afterEach(() => {
  wrapper.unmount()
  vi.useRealTimers()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

describe('rules', () => {
  it('saves the five rules, an out-of-range value as its default, and shows what was saved', async () => {
    storage.items.set(CONFIG_KEY, JSON.stringify({ talvera: { produits: [], frise: { reliquat_jours: 20 } } }))
    await monter()
    expect(q<HTMLInputElement>('input[name="reliquat"]').value).toBe('20')
    await saisir('input[name="auto"]', '48')
    await saisir('input[name="reliquat"]', '150')
    await cliquer('Enregistrer les règles')
    expect(configStockee().talvera).toEqual({
      produits: [],
      ri_mois: { auto: 48, moto: 24 },
      frise: { interruption_mois: 24, reliquat_jours: 15 },
      hamon: { jours: 33 },
    })
    expect(q<HTMLInputElement>('input[name="reliquat"]').value).toBe('15')
    expect(useConfigStore().talveraFrise.reliquatJours).toBe(15)
    expect(toast()).toEqual({ texte: 'Règles enregistrées', visible: true, erreur: false })
  })

  it('gives each rule field the range and, unset, the default of its setting', async () => {
    await monter()
    const champs = Object.entries(REGLAGES).map(([cle, { min, max, defaut }]) => {
      const champ = q<HTMLInputElement>(`input[name="${cle}"]`)
      return { cle, bornes: [champ.min, champ.max, champ.value], attendu: [String(min), String(max), String(defaut)] }
    })
    for (const { cle, bornes, attendu } of champs) expect(bornes, cle).toEqual(attendu)
  })

  it('reports a refused write and goes back to the stored rules', async () => {
    await monter()
    await saisir('input[name="hamon"]', '60')
    storage.refuse = true
    await cliquer('Enregistrer les règles')
    expect(toast()).toMatchObject({ texte: "Enregistrement impossible : le stockage local a refusé l'écriture.", erreur: true })
    expect(useConfigStore().talveraHamonJours).toBe(33)
    expect(storage.items.has(CONFIG_KEY)).toBe(false)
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
})

describe('products', () => {
  async function sectionProduits(): Promise<void> {
    await monter()
    await cliquer('Produits distribués')
  }

  it('shows the built-in table while the configuration holds no list', async () => {
    await sectionProduits()
    const lignes = document.body.querySelectorAll('.tpProduit')
    expect(lignes).toHaveLength(PRODUITS_DEFAUT.length)
    const ra = [...document.body.querySelectorAll<HTMLInputElement>('.tpPrefixes')].map((c) => c.value)
    expect(ra).toContain('814MIA, 816MIA')
  })

  it('saves a new product with its derived code and the prefixes typed character by character', async () => {
    await sectionProduits()
    await cliquer('Ajouter un produit')
    const derniere = [...document.body.querySelectorAll('.tpProduit')].at(-1)!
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
    const produits = configStockee().talvera.produits as unknown[]
    expect(produits.at(-1)).toEqual({
      code: 'AUTO_SECURITE',
      label: 'Auto Sécurité +',
      compagnie: 'MAAF',
      bien: 'AUTO',
      prefixes: ['814MIA', '816MIA'],
    })
    expect(toast().texte).toBe('Référentiel enregistré')
    expect([...document.body.querySelectorAll<HTMLOptionElement>('#tp-compagnies option')].map((o) => o.value))
      .toEqual(['CMAM', 'ALLIANZ', 'EQUITE', 'MAAF'])
  })

  it('stores an empty list when every row is deleted, and the built-in table applies again', async () => {
    await sectionProduits()
    let supprimer: HTMLElement | null
    while ((supprimer = document.body.querySelector('.tpSupprimer'))) {
      supprimer.click()
      await nextTick()
    }
    await cliquer('Enregistrer le référentiel')
    expect(configStockee().talvera.produits).toEqual([])
    expect(useConfigStore().talveraProduits).toEqual(PRODUITS_DEFAUT)
    expect(document.body.querySelectorAll('.tpProduit')).toHaveLength(PRODUITS_DEFAUT.length)
  })
})

describe('local data', () => {
  async function sectionDonnees(): Promise<void> {
    await monter()
    await cliquer('Données locales')
  }

  const FICHIER = JSON.stringify({
    format: 'talvera-portable',
    version: 1,
    [CONTRATS_KEY]: { ZZ9: { user_id: 'local', ref: 'ZZ9', data: {}, version: 0, updated_at: 'x' } },
  })

  it('exports the case typed a moment ago, not yet in the stored list', async () => {
    const espaces = useWorkspacesStore()
    const ws = (await espaces.wsAdd())!
    ws.data.commentaire = 'client du matin'
    ws.saveState = 'local'
    await sectionDonnees()
    await cliquer('Exporter une sauvegarde')
    expect(offrirFichier).toHaveBeenCalledTimes(1)
    const [texte, nom, type] = vi.mocked(offrirFichier).mock.calls[0]
    expect(nom).toBe('talvera-sauvegarde-2025-03-10.json')
    expect(type).toBe('application/json')
    expect(JSON.parse(texte)[LIST_KEY].workspaces[0].localData.commentaire).toBe('client du matin')
    expect(toast().texte).toBe('Sauvegarde exportée')
  })

  it('offers no file and says so when a stored value is unreadable', async () => {
    storage.items.set(CONTRATS_KEY, '{"AB1":')
    await sectionDonnees()
    await cliquer('Exporter une sauvegarde')
    expect(offrirFichier).not.toHaveBeenCalled()
    expect(toast()).toMatchObject({ erreur: true, visible: true })
    expect(toast().texte).toContain('Export impossible')
  })

  it('takes the chosen file before emptying the picker, asks, then writes and reloads', async () => {
    await sectionDonnees()
    const espaces = useWorkspacesStore()
    const suspendre = vi.spyOn(espaces, 'suspendre')
    const selecteur = choisirFichier(FICHIER)
    await flushPromises()
    expect(selecteur.value).toBe('')
    const confirmation = useConfirmStore()
    expect(confirmation.etat?.opts).toMatchObject({ titre: 'Restaurer la sauvegarde', confirmer: 'Restaurer', danger: true })
    confirmation.repondre(true)
    await flushPromises()
    expect(suspendre).toHaveBeenCalled()
    expect(JSON.parse(storage.items.get(CONTRATS_KEY)!).ZZ9.ref).toBe('ZZ9')
    expect(rechargerPage).toHaveBeenCalledTimes(1)
  })

  it('changes nothing when the confirmation is cancelled', async () => {
    storage.items.set(CONTRATS_KEY, '{}')
    await sectionDonnees()
    choisirFichier(FICHIER)
    await flushPromises()
    useConfirmStore().repondre(false)
    await flushPromises()
    expect(storage.items.get(CONTRATS_KEY)).toBe('{}')
    expect(rechargerPage).not.toHaveBeenCalled()
  })

  it.each([
    ['not JSON', 'sauvegarde'],
    ['the version as text', JSON.stringify({ format: 'talvera-portable', version: '1' })],
  ])('refuses a file that is %s without asking', async (_cas, contenu) => {
    await sectionDonnees()
    choisirFichier(contenu)
    await flushPromises()
    expect(useConfirmStore().etat?.ouvert ?? false).toBe(false)
    expect(toast()).toMatchObject({ texte: 'Fichier de sauvegarde invalide', erreur: true })
  })

  it('does nothing without a file', async () => {
    await sectionDonnees()
    choisirFichier(null)
    await flushPromises()
    expect(useConfirmStore().etat?.ouvert ?? false).toBe(false)
    expect(toast().visible).toBe(false)
  })

  it('says that the storage refused, keeps the data and saves the open cases again', async () => {
    storage.items.set(CONTRATS_KEY, '{}')
    await sectionDonnees()
    const reprendre = vi.spyOn(useWorkspacesStore(), 'reprendre')
    choisirFichier(FICHIER)
    await flushPromises()
    storage.refuse = true
    useConfirmStore().repondre(true)
    await flushPromises()
    expect(storage.items.get(CONTRATS_KEY)).toBe('{}')
    expect(rechargerPage).not.toHaveBeenCalled()
    expect(reprendre).toHaveBeenCalled()
    expect(toast().texte).toContain('le stockage local a refusé')
  })

  it('resets the settings after confirmation and shows the delivered values', async () => {
    storage.items.set(CONFIG_KEY, JSON.stringify({ talvera: { ri_mois: { auto: 60 }, produits: [] } }))
    storage.items.set(CONTRATS_KEY, '{"AB1":{}}')
    await sectionDonnees()
    await cliquer('Rétablir tous les paramètres')
    expect(useConfirmStore().etat?.opts).toMatchObject({ titre: 'Rétablir les paramètres', confirmer: 'Rétablir', danger: true })
    useConfirmStore().repondre(true)
    await flushPromises()
    expect(storage.items.get(CONFIG_KEY)).toBe('{}')
    expect(storage.items.get(CONTRATS_KEY)).toBe('{"AB1":{}}')
    expect(toast().texte).toBe('Paramètres rétablis')
    await cliquer('Règles de calcul')
    expect(q<HTMLInputElement>('input[name="auto"]').value).toBe('36')
  })
})
