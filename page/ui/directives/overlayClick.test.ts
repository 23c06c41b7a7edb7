import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, nextTick, ref, withDirectives, vShow } from 'vue'
import { mount } from '@vue/test-utils'
import { vOverlayClick } from './overlayClick'

const flush = () => new Promise((r) => setTimeout(r, 0))

function monterModale(visible = ref(true), gestionnaire = vi.fn()) {
  const Modale = defineComponent({
    setup() {
      return () =>
        withDirectives(h('div', { class: 'fond' }, [h('div', { class: 'modale' }, 'contenu')]), [
          [vShow, visible.value],
          [vOverlayClick, gestionnaire],
        ])
    },
  })
  const wrapper = mount(Modale, { attachTo: document.body })
  return { wrapper, visible, gestionnaire }
}

function presserEtRelacher(pression: Element, relache: Element): void {
  pression.dispatchEvent(new Event('pointerdown', { bubbles: true }))
  relache.dispatchEvent(new MouseEvent('click', { bubbles: true }))
}

describe('overlay-click', () => {
  beforeEach(() => {
    vi.spyOn(window, 'scrollTo').mockImplementation(() => {})
  })
  afterEach(() => {
    document.body.removeAttribute('style')
    vi.restoreAllMocks()
  })

  it.each([
    ['press and release on the background', '.fond', '.fond', 1],
    ['press inside, release on the background', '.modale', '.fond', 0],
    ['press on the background, release inside', '.fond', '.modale', 0],
    ['press and release inside', '.modale', '.modale', 0],
  ])('%s calls the handler %i time(s)', (_cas, pression, relache, appels) => {
    const { wrapper, gestionnaire } = monterModale()
    presserEtRelacher(wrapper.find(pression).element, wrapper.find(relache).element)
    expect(gestionnaire).toHaveBeenCalledTimes(appels)
    wrapper.unmount()
  })

  it('locks the scroll while visible and unlocks when hidden or removed', async () => {
    const { wrapper, visible } = monterModale()
    await flush()
    expect(document.body.style.position).toBe('fixed')
    visible.value = false
    await nextTick()
    await flush()
    expect(document.body.style.position).toBe('')
    visible.value = true
    await nextTick()
    await flush()
    expect(document.body.style.position).toBe('fixed')
    wrapper.unmount()
    expect(document.body.style.position).toBe('')
  })

  it('keeps the page locked until both nested modals are gone', async () => {
    const scrollTo = vi.mocked(window.scrollTo)
    Object.defineProperty(window, 'scrollY', { value: 120, configurable: true })
    const parametres = monterModale()
    await flush()
    const confirmation = monterModale()
    await flush()
    parametres.wrapper.unmount()
    expect(document.body.style.position).toBe('fixed')
    expect(scrollTo).not.toHaveBeenCalled()
    confirmation.wrapper.unmount()
    expect(document.body.style.position).toBe('')
    expect(scrollTo).toHaveBeenCalledWith(0, 120)
    Object.defineProperty(window, 'scrollY', { value: 0, configurable: true })
  })

  it('uses the latest handler after an update', async () => {
    const premier = vi.fn()
    const second = vi.fn()
    const gestionnaire = ref(premier)
    const Modale = defineComponent({
      setup() {
        return () => withDirectives(h('div', { class: 'fond' }), [[vOverlayClick, gestionnaire.value]])
      },
    })
    const wrapper = mount(Modale, { attachTo: document.body })
    gestionnaire.value = second
    await nextTick()
    presserEtRelacher(wrapper.element, wrapper.element)
    expect(premier).not.toHaveBeenCalled()
    expect(second).toHaveBeenCalledOnce()
    wrapper.unmount()
  })
})
