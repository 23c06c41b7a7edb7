import { afterEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import { nextTick } from 'vue'
import ModalShell from './ModalShell.vue'

afterEach(() => {
  document.body.replaceChildren()
})

function ouvrir(props: { fond?: () => void; echap?: () => void }, contenu = '<button class="dedans">OK</button>') {
  return mount(ModalShell, { props: { ouvert: true, classe: 'overlayDeTest', carte: 'carteDeTest', ...props }, slots: { default: contenu }, attachTo: document.body })
}

function touche(key: string): KeyboardEvent {
  const e = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true })
  ;(document.activeElement ?? document.body).dispatchEvent(e)
  return e
}

describe('ModalShell and the keyboard', () => {
  it.each<[string, boolean, boolean, [number, number]]>([
    ['calls echap when given', true, true, [0, 1]],
    ['calls fond without echap', true, false, [1, 0]],
    ['does nothing without either', false, false, [0, 0]],
  ])('Escape %s', async (_cas, avecFond, avecEchap, appels) => {
    const fond = vi.fn()
    const echap = vi.fn()
    const w = ouvrir({ fond: avecFond ? fond : undefined, echap: avecEchap ? echap : undefined })
    await nextTick()
    const e = touche('Escape')
    expect([fond.mock.calls.length, echap.mock.calls.length]).toEqual(appels)
    expect(e.defaultPrevented).toBe(true)
    w.unmount()
  })

  it('cancels only the dialog on top, and gives focus back to where it was at each close', async () => {
    const bouton = document.body.appendChild(document.createElement('button'))
    bouton.focus()
    const dessous = vi.fn()
    const dessus = vi.fn()
    const premier = ouvrir({ echap: dessous }, '<button class="premier">Un</button>')
    await nextTick()
    const premierBouton = document.querySelector<HTMLButtonElement>('.premier')!
    premierBouton.focus()
    const second = ouvrir({ echap: dessus }, '<button class="second">Deux</button>')
    await nextTick()
    touche('Escape')
    expect([dessous.mock.calls.length, dessus.mock.calls.length]).toEqual([0, 1])

    await second.setProps({ ouvert: false })
    expect(document.activeElement).toBe(premierBouton)
    touche('Escape')
    expect(dessous).toHaveBeenCalledTimes(1)
    await premier.setProps({ ouvert: false })
    expect(document.activeElement).toBe(bouton)
    touche('Escape')
    expect(dessous).toHaveBeenCalledTimes(1)
    premier.unmount()
    second.unmount()
  })

  it('keeps keys typed inside the dialog from the page behind it', async () => {
    const derriere = vi.fn()
    document.addEventListener('keydown', derriere)
    const w = ouvrir({})
    await nextTick()
    document.querySelector<HTMLButtonElement>('.dedans')!.dispatchEvent(new KeyboardEvent('keydown', { key: '7', bubbles: true }))
    expect(derriere).not.toHaveBeenCalled()
    document.removeEventListener('keydown', derriere)
    w.unmount()
  })
})

describe('ModalShell and its card', () => {
  it('draws the card as the modal dialog, with the attributes and listeners the shell was given', async () => {
    const surTouche = vi.fn()
    const w = mount(ModalShell, {
      props: { ouvert: true, classe: 'overlayDeTest', carte: 'carteDeTest' },
      attrs: { 'aria-label': 'Essai', onKeydown: surTouche },
      slots: { default: '<button class="dedans">OK</button>' },
      attachTo: document.body,
    })
    await nextTick()
    const carte = document.querySelector<HTMLElement>('.overlayDeTest.modalOverlay > .carteDeTest.modalCard')!
    expect([carte.getAttribute('role'), carte.getAttribute('aria-modal'), carte.getAttribute('aria-label')]).toEqual(['dialog', 'true', 'Essai'])
    expect(document.querySelector('.overlayDeTest')!.hasAttribute('aria-label')).toBe(false)
    document.querySelector('.dedans')!.dispatchEvent(new KeyboardEvent('keydown', { key: 'a', bubbles: true }))
    expect(surTouche).toHaveBeenCalledTimes(1)
    expect((w.vm as unknown as { dialogue: HTMLElement | null }).dialogue).toBe(carte)
    w.unmount()
  })
})
