import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import { createPinia, setActivePinia } from 'pinia'
import { nextTick } from 'vue'
import AnnulationToast from './AnnulationToast.vue'
import { useAnnulationStore } from './annulation'

beforeEach(() => {
  setActivePinia(createPinia())
  document.body.innerHTML = ''
})
afterEach(() => document.body.replaceChildren())

function touche(cible: EventTarget, init: KeyboardEventInit): void {
  cible.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }))
}

describe('AnnulationToast', () => {
  it('shows the offer with its button, which takes it', async () => {
    const w = mount(AnnulationToast, { attachTo: document.body })
    const remettre = vi.fn()
    useAnnulationStore().proposer('Sinistre supprimé', remettre)
    await nextTick()
    const toast = document.querySelector('.annulationToast')
    expect(toast?.textContent).toContain('Sinistre supprimé')
    ;(toast?.querySelector('button') as HTMLButtonElement).click()
    await nextTick()
    expect(remettre).toHaveBeenCalledTimes(1)
    expect(document.querySelector('.annulationToast')).toBeNull()
    w.unmount()
  })

  it.each<[string, KeyboardEventInit, 'body' | 'input' | 'button', number]>([
    ['Ctrl+Z', { key: 'z', ctrlKey: true }, 'body', 1],
    ['Ctrl+Z with caps lock', { key: 'Z', ctrlKey: true }, 'body', 1],
    ['Ctrl+Z on a button', { key: 'z', ctrlKey: true }, 'button', 1],
    ['Ctrl+Z in a text field, whose own undo comes first', { key: 'z', ctrlKey: true }, 'input', 0],
    ['Ctrl+Shift+Z', { key: 'Z', ctrlKey: true, shiftKey: true }, 'body', 0],
    ['Z alone', { key: 'z' }, 'body', 0],
  ])('%s takes the offer %i time(s)', async (_cas, init, ou, fois) => {
    const w = mount(AnnulationToast, { attachTo: document.body })
    const remettre = vi.fn()
    useAnnulationStore().proposer('Ligne effacée', remettre)
    await nextTick()
    const cible = ou === 'body' ? document.body : document.body.appendChild(document.createElement(ou))
    touche(cible, init)
    expect(remettre).toHaveBeenCalledTimes(fois)
    w.unmount()
  })
})
