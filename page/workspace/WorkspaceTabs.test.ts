import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import WorkspaceTabs from './WorkspaceTabs.vue'
import { useConfirmStore } from '../ui/confirm'
import { useWorkspacesStore } from './workspaces'
import type { SaveState, Workspace } from './workspaceTypes'

// The real contracts store, over the test local storage.
let store: ReturnType<typeof useWorkspacesStore>
let confirm: ReturnType<typeof useConfirmStore>
let wrapper: VueWrapper

async function wsDeTest(saveState: SaveState = 'empty', saisie: Partial<Workspace> = {}): Promise<Workspace> {
  const ws = await store.wsAdd()
  if (!ws) throw new Error('aucun espace')
  Object.assign(ws, { saveState, ...saisie })
  return ws
}

function monter(): void {
  wrapper = mount(WorkspaceTabs, { attachTo: document.body })
}

const onglets = () => wrapper.findAll('.wsTab')

describe('WorkspaceTabs', () => {
  beforeEach(() => {
    store = useWorkspacesStore()
    confirm = useConfirmStore()
  })

  afterEach(() => {
    wrapper?.unmount()
    vi.useRealTimers()
  })

  it('shows each workspace with its save-state dot, its text and its tooltip', async () => {
    await wsDeTest('empty')
    await wsDeTest('dirty', { ref: 'AB123' })
    monter()
    await flushPromises()
    expect(onglets().map((o) => [o.attributes('title'), o.find('.wsTabRef').text(), o.find('.wsDot').classes()])).toEqual([
      ['Nouveau', 'Nouveau', ['wsDot', 'wsDot-empty']],
      ['AB123', 'AB123', ['wsDot', 'wsDot-dirty']],
    ])
    expect(onglets()[1].classes()).toContain('active')
    expect(onglets()[0].classes()).not.toContain('active')
  })

  it('activates a tab on click, and its close mark emits close without activating', async () => {
    const premier = await wsDeTest()
    const second = await wsDeTest()
    monter()
    await onglets()[0].trigger('click')
    expect(store.activeWsId).toBe(premier.id)
    await onglets()[1].find('.wsTabClose').trigger('click')
    expect(wrapper.emitted('close')).toEqual([[second.id]])
    expect(store.activeWsId).toBe(premier.id)
  })

  it('adds a workspace, disables the add button at ten and enables it again after a close', async () => {
    await wsDeTest()
    monter()
    const ajout = wrapper.find('.wsAddBtn')
    expect(ajout.attributes('title')).toBe('Nouvel espace de travail')
    for (let i = 0; i < 9; i++) {
      await ajout.trigger('click')
      await flushPromises()
    }
    expect(store.workspaces).toHaveLength(10)
    expect(ajout.attributes('disabled')).toBeDefined()
    store.doClose(store.workspaces[0].id)
    await flushPromises()
    expect(ajout.attributes('disabled')).toBeUndefined()
  })

  it('plays the entry animation on the new last tab for 450 ms', async () => {
    vi.useFakeTimers()
    await wsDeTest()
    monter()
    await wsDeTest()
    await flushPromises()
    expect(onglets()[1].classes()).toContain('pop')
    expect(onglets()[0].classes()).not.toContain('pop')
    vi.advanceTimersByTime(449)
    await flushPromises()
    expect(onglets()[1].classes()).toContain('pop')
    vi.advanceTimersByTime(1)
    await flushPromises()
    expect(onglets()[1].classes()).not.toContain('pop')
  })

  it('shows the clean-up button only while more than one workspace is open', async () => {
    await wsDeTest()
    monter()
    expect(wrapper.find('.wsCloseAllBtn').exists()).toBe(false)
    const second = await wsDeTest()
    await flushPromises()
    const bouton = wrapper.find('.wsCloseAllBtn')
    expect(bouton.attributes('aria-label')).toBe('Nettoyer les espaces de travail')
    expect(bouton.attributes('title')).toBe('Nettoyer les espaces (ferme les dossiers vides ou déjà enregistrés)')
    store.doClose(second.id)
    await flushPromises()
    expect(wrapper.find('.wsCloseAllBtn').exists()).toBe(false)
  })

  it.each<SaveState>(['empty', 'loading', 'saved', 'dirty', 'local', 'error'])('marks the dot of a tab in state %s', async (etat) => {
    await wsDeTest(etat, { ref: 'AB1' })
    monter()
    expect(wrapper.find('.wsDot').classes()).toEqual(['wsDot', `wsDot-${etat}`])
  })

  it('shows the close mark with its tooltip and the add button as "+"', async () => {
    await wsDeTest()
    monter()
    const marque = wrapper.find('.wsTabClose')
    expect([marque.text(), marque.attributes('title')]).toEqual(['×', 'Fermer'])
    expect(wrapper.find('.wsAddBtn').text()).toBe('+')
    expect(wrapper.find('.wsPill').attributes('aria-hidden')).toBe('true')
  })

  describe('clean-up', () => {
    it('closes saved workspaces, then asks in the singular to save and close the dirty one', async () => {
      await wsDeTest('saved', { ref: 'S1' })
      await wsDeTest('saved', { ref: 'S2' })
      const modifie = await wsDeTest('dirty', { ref: 'D1' })
      const actif = await wsDeTest()
      monter()
      const demander = vi.spyOn(confirm, 'demander')
      await wrapper.find('.wsCloseAllBtn').trigger('click')
      await flushPromises()
      expect(store.workspaces.map((w) => w.id)).toEqual([modifie.id, actif.id])
      expect(demander).toHaveBeenCalledWith({
        titre: 'Fermer aussi les espaces non sauvegardés ?',
        message: '1 espace contient une saisie non sauvegardée. Elle sera sauvegardée avant fermeture.',
        confirmer: 'Sauvegarder et fermer',
        danger: false,
      })
      confirm.repondre(true)
      await flushPromises()
      expect(store.workspaces.map((w) => w.id)).toEqual([actif.id])
    })

    it('asks in the plural, in danger colour, before discarding new local cases', async () => {
      await wsDeTest('local', { data: { commentaire: 'a' } })
      await wsDeTest('local', { data: { commentaire: 'b' } })
      const actif = await wsDeTest()
      monter()
      const demander = vi.spyOn(confirm, 'demander')
      await wrapper.find('.wsCloseAllBtn').trigger('click')
      expect(demander).toHaveBeenCalledWith({
        titre: 'Fermer aussi les espaces non sauvegardés ?',
        message:
          '2 espaces contiennent une saisie non sauvegardée, dont 2 affaire(s) nouvelle(s) locale(s) qui seront ' +
          'perdues définitivement. Les dossiers avec référence seront sauvegardés avant fermeture.',
        confirmer: 'Fermer quand même',
        danger: true,
      })
      confirm.repondre(true)
      await flushPromises()
      expect(store.workspaces.map((w) => w.id)).toEqual([actif.id])
    })

    it('keeps the unsaved workspaces when the question is cancelled', async () => {
      const local = await wsDeTest('local', { data: { commentaire: 'a' } })
      const actif = await wsDeTest()
      monter()
      await wrapper.find('.wsCloseAllBtn').trigger('click')
      confirm.repondre(false)
      await flushPromises()
      expect(store.workspaces.map((w) => w.id)).toEqual([local.id, actif.id])
    })

    it('asks nothing when every other workspace could be closed', async () => {
      await wsDeTest('saved', { ref: 'S1' })
      await wsDeTest()
      monter()
      const demander = vi.spyOn(confirm, 'demander')
      await wrapper.find('.wsCloseAllBtn').trigger('click')
      expect(demander).not.toHaveBeenCalled()
      expect(store.workspaces).toHaveLength(1)
    })
  })

  describe('tab indicator', () => {
    it('is invisible when no tab is active', async () => {
      monter()
      await flushPromises()
      expect(wrapper.find('.wsPill').attributes('style')).toContain('opacity: 0')
    })

    it('follows the box of the active tab', async () => {
      await wsDeTest()
      await wsDeTest()
      monter()
      const [a, b] = onglets().map((o) => o.element as HTMLElement)
      for (const [el, left] of [[a, 0], [b, 120]] as const) {
        Object.defineProperties(el, {
          offsetLeft: { value: left, configurable: true },
          offsetTop: { value: 7, configurable: true },
          offsetWidth: { value: 110, configurable: true },
          offsetHeight: { value: 30, configurable: true },
        })
      }
      store.activate(store.workspaces[0].id)
      await flushPromises()
      const style = wrapper.find('.wsPill').attributes('style')
      expect(style).toContain('width: 110px')
      expect(style).toContain('height: 30px')
      expect(style).toContain('translate(0px, 7px)')
      store.activate(store.workspaces[1].id)
      await flushPromises()
      expect(wrapper.find('.wsPill').attributes('style')).toContain('translate(120px, 7px)')
    })
  })
})
