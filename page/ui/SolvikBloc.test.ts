import { describe, expect, it } from 'vitest'
import { mount, type VueWrapper } from '@vue/test-utils'
import { nextTick } from 'vue'
import SolvikBloc from './SolvikBloc.vue'

const contenu = { default: '<input class="champ" />' }

function contenuVisible(wrapper: VueWrapper): boolean {
  return (wrapper.find('.solvik-block-content').element as HTMLElement).style.display !== 'none'
}

describe('SolvikBloc', () => {
  it.each([
    [true, true],
    [false, false],
  ])('created with ouvertParDefaut %j shows its content: %j', (ouvert, visible) => {
    const wrapper = mount(SolvikBloc, { props: { titre: 'Seuils', ouvertParDefaut: ouvert }, slots: contenu })
    expect(contenuVisible(wrapper)).toBe(visible)
    expect(wrapper.find('.solvik-block-head').attributes('aria-expanded')).toBe(String(visible))
    expect(wrapper.find('.solvik-chevron').classes('open')).toBe(visible)
  })

  it('hides the content on toggle without clearing its inputs', async () => {
    const wrapper = mount(SolvikBloc, { props: { titre: 'Seuils', ouvertParDefaut: true }, slots: contenu, attachTo: document.body })
    const champ = wrapper.find('input.champ')
    await champ.setValue('36')
    await wrapper.find('.solvik-block-head').trigger('click')
    expect(contenuVisible(wrapper)).toBe(false)
    await wrapper.find('.solvik-block-head').trigger('click')
    expect((wrapper.find('input.champ').element as HTMLInputElement).value).toBe('36')
    wrapper.unmount()
  })

  it('keeps its open flag when ouvertParDefaut changes later', async () => {
    const wrapper = mount(SolvikBloc, { props: { titre: 'Seuils' }, slots: contenu })
    await wrapper.setProps({ ouvertParDefaut: true })
    await nextTick()
    expect(contenuVisible(wrapper)).toBe(false)
  })

  it.each([
    [{}, {}, null],
    [{ intro: 'Réglages des seuils' }, {}, 'Réglages des seuils'],
    [{ intro: 'Texte' }, { intro: '<em>Slot</em>' }, 'Slot'],
  ])('intro line for props %j and slots %j: %j', (props, slots, attendu) => {
    const wrapper = mount(SolvikBloc, { props: { titre: 'T', ...props }, slots })
    const intro = wrapper.find('.solvik-block-intro')
    expect(intro.exists() ? intro.text() : null).toBe(attendu)
  })

  it('shows the title', () => {
    const wrapper = mount(SolvikBloc, { props: { titre: 'Produits' } })
    expect(wrapper.find('.solvik-block-title').text()).toBe('Produits')
  })
})
