import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { useConfirmStore } from '../../ui/confirm'
import { useConfigStore } from '../../stores/configStore'
import { stockage } from '../../test/setup'
import { useWorkspacesStore } from '../../workspace/workspaces'
import SectionDonnees from './SectionDonnees.vue'
import { creerSessionParametres, SESSION_PARAMETRES, type SessionParametres } from './sessionParametres'
import { offrirFichier, rechargerPage } from '../navigateur'

vi.mock('../navigateur', () => ({ offrirFichier: vi.fn(), rechargerPage: vi.fn() }))

const CONTRATS_KEY = 'talvera_portable_contrats_v1'
const LIST_KEY = 'solvik_ws_local'
let session: SessionParametres
let wrapper: VueWrapper

async function cliquer(texte: string): Promise<void> {
  const bouton = [...(wrapper.element as HTMLElement).querySelectorAll<HTMLButtonElement>('button')].find(
    (b) => b.textContent?.trim() === texte,
  )
  if (!bouton) throw new Error(`bouton absent : ${texte}`)
  bouton.click()
  await flushPromises()
}

function toast() {
  return { ...session.toast }
}

async function monter(): Promise<void> {
  await useConfigStore().load()
  session = creerSessionParametres()
  wrapper = mount(SectionDonnees, { global: { provide: { [SESSION_PARAMETRES]: session } } })
}

// A file picker as the browser gives it: emptying its value empties its file list.
function choisirFichier(contenu: string | null): HTMLInputElement {
  const selecteur = wrapper.get<HTMLInputElement>('.tpFichier').element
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
  vi.mocked(offrirFichier).mockClear()
  vi.mocked(rechargerPage).mockClear()
  vi.spyOn(console, 'error').mockImplementation(() => {})
})

afterEach(() => {
  wrapper.unmount()
  session.annulerToast()
  vi.useRealTimers()
  vi.restoreAllMocks()
})

describe('local data section', () => {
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
    await monter()
    await cliquer('Exporter une sauvegarde')
    expect(offrirFichier).toHaveBeenCalledTimes(1)
    const [texte, nom, type] = vi.mocked(offrirFichier).mock.calls[0]
    expect(nom).toBe('talvera-sauvegarde-2025-03-10.json')
    expect(type).toBe('application/json')
    expect(JSON.parse(texte)[LIST_KEY].workspaces[0].localData.commentaire).toBe('client du matin')
    expect(toast().texte).toBe('Sauvegarde exportée')
  })

  it('offers no file and says so when a stored value is unreadable', async () => {
    stockage.items.set(CONTRATS_KEY, '{"AB1":')
    await monter()
    await cliquer('Exporter une sauvegarde')
    expect(offrirFichier).not.toHaveBeenCalled()
    expect(toast()).toMatchObject({ erreur: true, visible: true })
    expect(toast().texte).toContain('Export impossible')
  })

  it('takes the chosen file before emptying the picker, asks, then writes and reloads', async () => {
    await monter()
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
    expect(JSON.parse(stockage.items.get(CONTRATS_KEY)!).ZZ9.ref).toBe('ZZ9')
    expect(rechargerPage).toHaveBeenCalledTimes(1)
  })

  it('changes nothing when the confirmation is cancelled', async () => {
    stockage.items.set(CONTRATS_KEY, '{}')
    await monter()
    choisirFichier(FICHIER)
    await flushPromises()
    useConfirmStore().repondre(false)
    await flushPromises()
    expect(stockage.items.get(CONTRATS_KEY)).toBe('{}')
    expect(rechargerPage).not.toHaveBeenCalled()
  })

  it.each([
    ['not JSON', 'sauvegarde', "Fichier de sauvegarde invalide : ce n'est pas un fichier JSON."],
    ['the version as text', JSON.stringify({ format: 'talvera-portable', version: '1' }),
      'Fichier de sauvegarde invalide : sauvegarde en version "1", seule la version 1 est lue.'],
  ])('refuses a file that is %s without asking, and says why', async (_cas, contenu, texte) => {
    await monter()
    choisirFichier(contenu)
    await flushPromises()
    expect(useConfirmStore().etat?.ouvert ?? false).toBe(false)
    expect(toast()).toMatchObject({ texte, erreur: true })
  })

  it('does nothing without a file', async () => {
    await monter()
    choisirFichier(null)
    await flushPromises()
    expect(useConfirmStore().etat?.ouvert ?? false).toBe(false)
    expect(toast().visible).toBe(false)
  })

  it('says that the storage refused, keeps the data and saves the open cases again', async () => {
    stockage.items.set(CONTRATS_KEY, '{}')
    await monter()
    const reprendre = vi.spyOn(useWorkspacesStore(), 'reprendre')
    choisirFichier(FICHIER)
    await flushPromises()
    stockage.refuserCle = () => true
    useConfirmStore().repondre(true)
    await flushPromises()
    expect(stockage.items.get(CONTRATS_KEY)).toBe('{}')
    expect(rechargerPage).not.toHaveBeenCalled()
    expect(reprendre).toHaveBeenCalled()
    expect(toast().texte).toContain('le stockage local a refusé')
  })
})
