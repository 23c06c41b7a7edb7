import { describe, expect, it } from 'vitest'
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
