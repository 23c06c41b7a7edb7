import { describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import { defineComponent, h, nextTick, ref } from 'vue'
import { useTabIndicator } from './tabIndicator'

function placer(el: Element, left: number, width: number): void {
  Object.defineProperties(el, {
    offsetLeft: { value: left, configurable: true },
    offsetTop: { value: 2, configurable: true },
    offsetWidth: { value: width, configurable: true },
    offsetHeight: { value: 24, configurable: true },
  })
}

// A bar of sub-tabs marked with "is-active", as the moto validation shows them.
function monterBarre(choisi = ref<'auto' | 'moto' | null>('auto')) {
  let indicateur!: ReturnType<typeof useTabIndicator>
  const Barre = defineComponent({
    setup() {
      indicateur = useTabIndicator(() => choisi.value)
      return () =>
        h('div', { ref: indicateur.barRef }, [
          h('button', { class: { 'is-active': choisi.value === 'auto' }, id: 'auto' }),
          h('button', { class: { 'is-active': choisi.value === 'moto' }, id: 'moto' }),
        ])
    },
  })
  const wrapper = mount(Barre, { attachTo: document.body })
  placer(wrapper.find('#auto').element, 0, 80)
  placer(wrapper.find('#moto').element, 84, 96)
  return { wrapper, choisi, indicateur: () => indicateur }
}

describe('tab indicator', () => {
  it('follows the selected sub-tab with the underline', async () => {
    const { wrapper, choisi, indicateur } = monterBarre()
    await indicateur().update()
    expect(indicateur().underlineStyle.value).toEqual({ opacity: 1, width: '80px', transform: 'translateX(0px)' })
    choisi.value = 'moto'
    await nextTick()
    await nextTick()
    expect(indicateur().underlineStyle.value).toEqual({ opacity: 1, width: '96px', transform: 'translateX(84px)' })
    expect(indicateur().pillStyle.value).toEqual({
      opacity: 1, width: '96px', height: '24px', transform: 'translate(84px, 2px)',
    })
    wrapper.unmount()
  })

  it('hides the indicator when nothing is selected', async () => {
    const { wrapper, choisi, indicateur } = monterBarre()
    choisi.value = null
    await nextTick()
    await nextTick()
    expect(indicateur().pillStyle.value).toEqual({ opacity: 0 })
    expect(indicateur().underlineStyle.value).toEqual({ opacity: 0 })
    wrapper.unmount()
  })

  it('measures again when the window is resized', async () => {
    const { wrapper, indicateur } = monterBarre()
    await indicateur().update()
    placer(wrapper.find('#auto').element, 10, 90)
    window.dispatchEvent(new Event('resize'))
    expect(indicateur().underlineStyle.value).toEqual({ opacity: 1, width: '90px', transform: 'translateX(10px)' })
    wrapper.unmount()
  })
})

describe('tab indicator observing its bar', () => {
  it('moves its size observer to a replaced bar and lets go of everything on unmount', async () => {
    const observes: Element[] = []
    const lacheurs: Element[] = []
    class FauxObservateur {
      cible: Element | null = null
      observe(el: Element) {
        this.cible = el
        observes.push(el)
      }
      disconnect() {
        if (this.cible) lacheurs.push(this.cible)
      }
      unobserve() {}
    }
    const origine = globalThis.ResizeObserver
    globalThis.ResizeObserver = FauxObservateur as unknown as typeof ResizeObserver
    const enleve = vi.spyOn(window, 'removeEventListener')
    try {
      const laquelle = ref<'a' | 'b'>('a')
      const Barre = defineComponent({
        setup() {
          const { barRef } = useTabIndicator(() => null)
          return () => h('div', [h(laquelle.value === 'a' ? 'nav' : 'section', { key: laquelle.value, ref: barRef })])
        },
      })
      const wrapper = mount(Barre, { attachTo: document.body })
      await nextTick()
      const premiere = wrapper.find('nav').element
      expect(observes).toEqual([premiere])
      laquelle.value = 'b'
      await nextTick()
      await nextTick()
      const seconde = wrapper.find('section').element
      expect(lacheurs).toEqual([premiere])
      expect(observes).toEqual([premiere, seconde])
      wrapper.unmount()
      expect(lacheurs).toContain(seconde)
      expect(enleve).toHaveBeenCalledWith('resize', expect.any(Function))
    } finally {
      globalThis.ResizeObserver = origine
      enleve.mockRestore()
    }
  })
})
