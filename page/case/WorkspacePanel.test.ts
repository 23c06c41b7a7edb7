import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import { nextTick } from 'vue'
import WorkspacePanel from './WorkspacePanel.vue'
import { useColonnesStore } from './colonnes'
import { dayFromYMD } from '../domain/days'
import { useWorkspacesStore } from '../workspace/workspaces'
import type { Workspace } from '../workspace/workspaceTypes'

let store: ReturnType<typeof useWorkspacesStore>

async function nouvelEspace(): Promise<Workspace> {
  const ws = await store.wsAdd()
  if (!ws) throw new Error('aucun espace')
  return ws
}

function monter(ws: Workspace) {
  return mount(WorkspacePanel, { props: { ws }, attachTo: document.body })
}

async function quitter(el: HTMLInputElement, texte: string): Promise<void> {
  el.value = texte
  el.dispatchEvent(new Event('input'))
  el.dispatchEvent(new Event('blur'))
  await nextTick()
}

beforeEach(() => {
  document.body.innerHTML = ''
  store = useWorkspacesStore()
})

afterEach(() => {
  vi.useRealTimers()
})

describe('effective date field', () => {
  it.each<[string, string, number | null, boolean]>([
    ['010325', '01/03/2025', dayFromYMD(2025, 3, 1), false],
    ['1/3/2025', '01/03/2025', dayFromYMD(2025, 3, 1), false],
    ['31/02/2025', '31/02/2025', dayFromYMD(2024, 1, 1), true],
    ['demain', 'demain', dayFromYMD(2024, 1, 1), true],
    ['   ', '', null, false],
  ])('%j shows %j', async (texte, affiche, jour, erreur) => {
    const ws = await nouvelEspace()
    ws.dateEffet = dayFromYMD(2024, 1, 1)
    ws.saveState = 'local'
    const w = monter(ws)
    const champ = w.find<HTMLInputElement>('.wsDateInput')
    await quitter(champ.element, texte)
    expect(champ.element.value).toBe(affiche)
    expect(ws.dateEffet).toBe(jour)
    expect(champ.classes().includes('err')).toBe(erreur)
    // An impossible date says what the field expects, and the field points at that text.
    expect(w.find('.wsDateErreur').exists()).toBe(erreur)
    if (erreur) {
      expect(w.find('.wsDateErreur').text()).toBe('Date impossible — attendu : JJ/MM/AAAA')
      expect(champ.attributes('aria-describedby')).toBe(w.find('.wsDateErreur').attributes('id'))
    }
  })

  it('a blank date left in a fresh workspace starts a new case and shows the columns', async () => {
    const ws = await nouvelEspace()
    const w = monter(ws)
    expect(w.find('.wsPlaceholder').exists()).toBe(true)
    await quitter(w.find<HTMLInputElement>('.wsDateInput').element, '')
    expect(ws.saveState).toBe('local')
    expect(w.find('.wsBody').exists()).toBe(true)
    expect(w.findAll('.pRow')).toHaveLength(10)
  })
})

describe('columns of an empty workspace', () => {
  it('are made hidden and out of reach soon after the placeholder shows, and shown as they are once a case starts', async () => {
    vi.useFakeTimers()
    const ws = await nouvelEspace()
    const w = monter(ws)
    expect(w.find('.wsBody').exists()).toBe(false)
    await vi.advanceTimersByTimeAsync(1000)
    const corps = w.find('.wsBody')
    expect(corps.exists()).toBe(true)
    expect(corps.classes()).toContain('wsBody-cache')
    expect(corps.attributes('aria-hidden')).toBe('true')
    expect(w.find('.wsPlaceholder').exists()).toBe(true)
    // Made ahead, they hold nothing the workspace list or a reference would carry.
    expect(store.hasAnyInput(ws)).toBe(false)
    await quitter(w.find<HTMLInputElement>('.wsDateInput').element, '')
    expect(ws.saveState).toBe('local')
    expect(w.find('.wsPlaceholder').exists()).toBe(false)
    expect(w.find('.wsBody').element).toBe(corps.element)
    expect(w.find('.wsBody').classes()).not.toContain('wsBody-cache')
    expect(w.find('.wsBody').attributes('aria-hidden')).toBeUndefined()
  })
})

describe('column room', () => {
  it('keeps the validation and table columns wide enough while the weights are the defaults, and not after a resize', async () => {
    const ws = await nouvelEspace()
    ws.saveState = 'local'
    const w = monter(ws)
    const min = (classe: string) => (w.find(classe).element as HTMLElement).style.minWidth
    expect(min('.wsValidationSide')).toBe('232px')
    expect(min('.wsTableSide')).toMatch(/^calc\(\d+px \+ clamp\(56px, 100vw - 994px, 150px\)\)$/)
    useColonnesStore().largeurs = { validation: 2, table: 1.5, frise: 6.5 }
    await nextTick()
    expect([min('.wsValidationSide'), min('.wsTableSide')]).toEqual(['', ''])
  })
})

describe('save status', () => {
  it('shows "Non sauvegardé" only once the dirty state has lasted 700 ms, "Enregistrement…" until then; other states at once', async () => {
    vi.useFakeTimers()
    const ws = await nouvelEspace()
    ws.ref = 'AB1'
    ws.saveState = 'saved'
    const w = monter(ws)
    const libelle = () => w.find('.wsSaveLabel').text()
    expect(libelle()).toBe('Sauvegardé')
    ws.saveState = 'dirty'
    await nextTick()
    await vi.advanceTimersByTimeAsync(690)
    expect(libelle()).toBe('Enregistrement…')
    ws.saveState = 'saved'
    await nextTick()
    await vi.advanceTimersByTimeAsync(100)
    expect(libelle()).toBe('Sauvegardé')
    ws.saveState = 'dirty'
    await nextTick()
    await vi.advanceTimersByTimeAsync(700)
    expect(libelle()).toBe('Non sauvegardé')
    expect(w.find('.wsSaveBtn').exists()).toBe(true)
    ws.saveState = 'error'
    await nextTick()
    expect(libelle()).toBe('Échec — réessai…')
  })
})

describe('header', () => {
  it('shows the recognised product, and none for an unknown prefix', async () => {
    const ws = await nouvelEspace()
    ws.ref = '810MIA123'
    ws.saveState = 'saved'
    const w = monter(ws)
    expect(w.find('.wsCompagnieLabel').text()).toBe('CMAM RS')
    ws.ref = 'ZZZ1'
    await nextTick()
    expect(w.find('.wsCompagnie').exists()).toBe(false)
  })

  it('disables "Effacer" while the workspace holds no input', async () => {
    const ws = await nouvelEspace()
    const w = monter(ws)
    await w.find('.wsActionsBtn').trigger('click')
    expect(w.find('.wsMenuItem.danger').attributes('disabled')).toBeDefined()
    ws.data.corrections = { sinistres_saisis: [{ type: 'Vol', date: '', resp: null }] }
    await nextTick()
    expect(w.find('.wsMenuItem.danger').attributes('disabled')).toBeUndefined()
  })

  it('"Imprimer la fiche" asks the frame to print a shown case and closes the menu', async () => {
    const ws = await nouvelEspace()
    const w = monter(ws)
    await w.find('.wsActionsBtn').trigger('click')
    const item = () => w.findAll('.wsMenuItem').find((b) => b.text() === 'Imprimer la fiche')
    expect(item()?.attributes('disabled')).toBeDefined()
    await quitter(w.find<HTMLInputElement>('#wsDateInput').element, '01/03/2025')
    expect(item()?.attributes('disabled')).toBeUndefined()
    await item()?.trigger('click')
    expect(w.emitted('imprimer')).toHaveLength(1)
    expect(w.find('.wsActionsMenu').exists()).toBe(false)
  })

  it('a reference open in another tab activates that tab and leaves this one as it was', async () => {
    const premier = await nouvelEspace()
    await store.loadByRef(premier, 'AB123')
    const second = await nouvelEspace()
    const w = monter(second)
    const champ = w.find<HTMLInputElement>('.wsRefInput')
    await quitter(champ.element, ' ab123 ')
    await vi.waitFor(() => expect(store.activeWsId).toBe(premier.id))
    expect(second.ref).toBe('')
    expect(second.saveState).toBe('empty')
    await vi.waitFor(() => expect(champ.element.value).toBe(''))
  })
})

describe('validation column', () => {
  it('shows the car column, the moto column in moto mode, and the shared values in both', async () => {
    const ws = await nouvelEspace()
    ws.saveState = 'local'
    ws.data.corrections = { crm_declare: '0.85' }
    const w = monter(ws)
    const crm = () => w.find<HTMLInputElement>('.wsValidationSide input[placeholder="0.00"]')
    expect(w.find('.wsValidationSide .wsValidationAuto').exists()).toBe(true)
    expect(crm().element.value).toBe('0.85')
    await w.find('.wsMotoBtn').trigger('click')
    expect(w.find('.wsValidationSide .wsValidationAuto').exists()).toBe(false)
    expect(w.find('.wsValidationSide .wsValidationMoto').exists()).toBe(true)
    expect(crm().element.value).toBe('0.85')
  })
})
