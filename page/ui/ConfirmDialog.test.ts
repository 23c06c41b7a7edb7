import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount, type VueWrapper } from '@vue/test-utils'
import { defineComponent, h, nextTick, withDirectives } from 'vue'
import { vOverlayClick } from './directives/overlayClick'
import ConfirmDialog from './ConfirmDialog.vue'
import { useConfirmStore } from './confirm'

function q<T extends Element = HTMLElement>(selector: string): T | null {
  return document.body.querySelector<T>(selector)
}

function texte(selector: string): string {
  return q(selector)?.textContent?.trim() ?? ''
}

async function clic(selector: string): Promise<void> {
  const el = q(selector)
  if (!el) throw new Error(`absent : ${selector}`)
  el.click()
  await nextTick()
}

describe('ConfirmDialog', () => {
  let wrapper: VueWrapper | null
  let confirm: ReturnType<typeof useConfirmStore>

  beforeEach(() => {
    confirm = useConfirmStore()
    wrapper = mount(ConfirmDialog, { attachTo: document.body })
  })

  afterEach(() => {
    wrapper?.unmount()
    document.body.removeAttribute('style')
  })

  it.each<[string, () => Promise<unknown>, unknown]>([
    ['a yes/no question', () => confirm.demander({ titre: 'Rétablir les paramètres', danger: true }), false],
    ['a question with choices', () => confirm.demanderChoix({ choix: [{ cle: 'a', label: 'A' }] }), null],
  ])('Escape cancels %s', async (_cas, demander, reponse) => {
    const promesse = demander()
    await nextTick()
    await nextTick()
    ;(document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))
    await nextTick()
    expect(await promesse).toBe(reponse)
    expect(q('.cd')).toBeNull()
  })

  it('shows a plain question with the default title and buttons', async () => {
    void confirm.demander('Supprimer la ligne ?')
    await nextTick()
    expect([texte('.cdClose'), q('.cdClose')?.title]).toEqual(['×', 'Annuler'])
    expect(q('.cd')?.getAttribute('role')).toBe('dialog')
    expect(q('.cd')?.getAttribute('aria-modal')).toBe('true')
    expect(texte('.cdHead span')).toBe('Confirmation')
    expect(texte('.cdBody')).toBe('Supprimer la ligne ?')
    const boutons = [...document.body.querySelectorAll('.cdActions button')].map((b) => b.textContent?.trim())
    expect(boutons).toEqual(['Annuler', 'Confirmer'])
  })

  it.each([
    [true, 'btnDanger', 'btnPrimary'],
    [false, 'btnPrimary', 'btnDanger'],
  ])('danger %j colours the confirming button %s', async (danger, present, absent) => {
    void confirm.demander({ message: 'x', danger })
    await nextTick()
    const bouton = document.body.querySelectorAll('.cdActions button')[1]
    expect(bouton.classList.contains(present)).toBe(true)
    expect(bouton.classList.contains(absent)).toBe(false)
  })

  it.each([
    ['.cdClose', false],
    ['.cdActions > .btn', false],
    ['.cdActions > .btnPrimary', true],
  ])('a click on %s answers %j and hides the dialog', async (selector, attendu) => {
    const reponse = confirm.demander('x')
    await nextTick()
    await clic(selector)
    await expect(reponse).resolves.toBe(attendu)
    expect(q('.cd')).toBeNull()
  })

  it('ignores a click on its dimmed background', async () => {
    void confirm.demander('x')
    await nextTick()
    await clic('.cdOverlay')
    expect(q('.cd')).not.toBeNull()
  })

  describe('with choices', () => {
    const choix = [
      { cle: 'garder', label: 'Garder', description: 'Conserve la saisie' },
      { cle: 'vider', label: 'Vider' },
    ]

    it.each([
      [{}, 'confirmer'],
      [{ confirmerCle: 'principal' }, 'principal'],
    ])('the main part with %j answers %s', async (extra, attendu) => {
      const reponse = confirm.demanderChoix({ choix, ...extra })
      await nextTick()
      await clic('.splitBtnMain')
      await expect(reponse).resolves.toBe(attendu)
    })

    it('opens the menu from the toggle and answers with the chosen key', async () => {
      const reponse = confirm.demanderChoix({ choix })
      await nextTick()
      expect(q('.splitMenu')).toBeNull()
      const bascule = q('.splitBtnToggle')
      expect([bascule?.title, bascule?.getAttribute('aria-haspopup'), bascule?.getAttribute('aria-expanded')])
        .toEqual(['Autres façons de faire', 'menu', 'false'])
      await clic('.splitBtnToggle')
      expect(q('.splitBtnToggle')?.getAttribute('aria-expanded')).toBe('true')
      expect(q('.splitMenu')?.getAttribute('role')).toBe('menu')
      expect([...document.body.querySelectorAll('.splitMenuItem')].map((i) => i.getAttribute('role')))
        .toEqual(['menuitem', 'menuitem'])
      const items = document.body.querySelectorAll('.splitMenuItem')
      expect(items[0].textContent).toContain('Conserve la saisie')
      expect(items[1].querySelector('small')).toBeNull()
      ;(items[1] as HTMLElement).click()
      await expect(reponse).resolves.toBe('vider')
    })

    it('closes the menu on a click elsewhere in the dialog', async () => {
      void confirm.demanderChoix({ choix })
      await nextTick()
      await clic('.splitBtnToggle')
      await clic('.cdBody')
      expect(q('.splitMenu')).toBeNull()
    })

    it.each(['.cdClose', '.cdActions > .btn'])('cancelling with %s answers none', async (selector) => {
      const reponse = confirm.demanderChoix({ choix })
      await nextTick()
      await clic(selector)
      await expect(reponse).resolves.toBeNull()
    })

    it('closes the menu when another question replaces the first', async () => {
      void confirm.demanderChoix({ choix })
      await nextTick()
      await clic('.splitBtnToggle')
      void confirm.demanderChoix({ choix, message: 'Seconde' })
      await nextTick()
      expect(q('.splitMenu')).toBeNull()
      expect(texte('.cdBody')).toBe('Seconde')
    })
  })

  it('settles the first of two questions as cancelled and shows the second', async () => {
    const premiere = confirm.demander('Première')
    void confirm.demander('Seconde')
    await nextTick()
    await expect(premiere).resolves.toBe(false)
    expect(document.body.querySelectorAll('.cd')).toHaveLength(1)
    expect(texte('.cdBody')).toBe('Seconde')
  })

  it.each([
    ['the settings dialog closes first', ['parametres', 'confirmation']],
    ['the confirmation closes first', ['confirmation', 'parametres']],
  ])('keeps the page locked beside another modal until both are closed: %s', async (_cas, ordre) => {
    Object.defineProperty(window, 'scrollY', { value: 150, configurable: true })
    const scrollTo = vi.spyOn(window, 'scrollTo').mockImplementation(() => {})
    const Parametres = defineComponent({
      setup: () => () => withDirectives(h('div', { class: 'parametres' }), [[vOverlayClick, () => {}]]),
    })
    const parametres = mount(Parametres, { attachTo: document.body })
    await new Promise((r) => setTimeout(r, 0))
    void confirm.demander('x')
    await nextTick()
    const fermer: Record<string, () => Promise<void>> = {
      parametres: async () => parametres.unmount(),
      confirmation: async () => {
        confirm.repondre(true)
        await nextTick()
      },
    }
    await fermer[ordre[0]]()
    expect(document.body.style.position).toBe('fixed')
    expect(scrollTo).not.toHaveBeenCalled()
    await fermer[ordre[1]]()
    expect(document.body.style.position).toBe('')
    expect(scrollTo).toHaveBeenCalledWith(0, 150)
    Object.defineProperty(window, 'scrollY', { value: 0, configurable: true })
    vi.restoreAllMocks()
  })

  it('locks the page scroll while shown and releases it when removed while shown', async () => {
    void confirm.demander('x')
    await nextTick()
    expect(document.body.style.position).toBe('fixed')
    confirm.repondre(true)
    await nextTick()
    expect(document.body.style.position).toBe('')
    void confirm.demander('y')
    await nextTick()
    wrapper?.unmount()
    wrapper = null
    expect(document.body.style.position).toBe('')
  })
})
