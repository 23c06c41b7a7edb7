import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import { nextTick } from 'vue'
import AnnulationToast from './AnnulationToast.vue'
import { useAnnulationStore } from './annulation'

beforeEach(() => {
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

  it('hears Ctrl+Z before a dialog that keeps its keys to itself', async () => {
    const w = mount(AnnulationToast, { attachTo: document.body })
    const remettre = vi.fn()
    useAnnulationStore().proposer('1 dossier supprimé', remettre)
    await nextTick()
    const dialogue = document.body.appendChild(document.createElement('div'))
    dialogue.addEventListener('keydown', (e) => e.stopPropagation())
    const bouton = dialogue.appendChild(document.createElement('button'))
    touche(bouton, { key: 'z', ctrlKey: true })
    expect(remettre).toHaveBeenCalledTimes(1)
    w.unmount()
  })

  it('stops its time while pointed at or focused, and runs again once left', async () => {
    vi.useFakeTimers()
    try {
      const w = mount(AnnulationToast, { attachTo: document.body })
      const store = useAnnulationStore()
      store.proposer('1 dossier supprimé', vi.fn(), 10_000)
      await nextTick()
      const toast = document.querySelector('.annulationToast') as HTMLElement
      toast.dispatchEvent(new Event('pointerenter'))
      vi.advanceTimersByTime(60_000)
      expect(store.offre).not.toBeNull()
      toast.querySelector('button')?.dispatchEvent(new FocusEvent('focusin', { bubbles: true }))
      toast.dispatchEvent(new Event('pointerleave'))
      vi.advanceTimersByTime(60_000)
      expect(store.offre).not.toBeNull()
      toast.querySelector('button')?.dispatchEvent(new FocusEvent('focusout', { bubbles: true }))
      vi.advanceTimersByTime(10_000)
      expect(store.offre).toBeNull()
      w.unmount()
    } finally {
      vi.useRealTimers()
    }
  })

  it('takes the focus when the offer asks, its time still running, and gives it back once taken', async () => {
    const w = mount(AnnulationToast, { attachTo: document.body })
    const champ = document.body.appendChild(document.createElement('input'))
    champ.focus()
    const remettre = vi.fn()
    useAnnulationStore().proposer('1 dossier supprimé', remettre, 10_000, { focus: true })
    await nextTick()
    await nextTick()
    const bouton = document.querySelector('.annulationBouton') as HTMLButtonElement
    expect(document.activeElement).toBe(bouton)
    bouton.click()
    await nextTick()
    await nextTick()
    expect(remettre).toHaveBeenCalledTimes(1)
    expect(document.activeElement).toBe(champ)
    w.unmount()
  })

  it('still goes after its delay when it took the focus itself, and gives the focus back', async () => {
    vi.useFakeTimers()
    try {
      const w = mount(AnnulationToast, { attachTo: document.body })
      const champ = document.body.appendChild(document.createElement('input'))
      champ.focus()
      const store = useAnnulationStore()
      store.proposer('1 dossier supprimé', vi.fn(), 10_000, { focus: true })
      await nextTick()
      await nextTick()
      expect(document.activeElement).toBe(document.querySelector('.annulationBouton'))
      vi.advanceTimersByTime(10_000)
      expect(store.offre).toBeNull()
      await nextTick()
      await nextTick()
      expect(document.activeElement).toBe(champ)
      w.unmount()
    } finally {
      vi.useRealTimers()
    }
  })
})
