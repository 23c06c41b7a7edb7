import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { placerMenu, vMenuFlip } from './menuFlip'
import { defineComponent, h, withDirectives } from 'vue'
import { mount } from '@vue/test-utils'

function boite(top: number, height: number): DOMRect {
  return { top, bottom: top + height, height, left: 0, right: 100, width: 100, x: 0, y: top, toJSON: () => ({}) }
}

function fixerBoite(el: Element, top: number, height: number): void {
  vi.spyOn(el, 'getBoundingClientRect').mockReturnValue(boite(top, height))
}

describe('menu-flip placement', () => {
  beforeEach(() => {
    Object.defineProperty(window, 'innerHeight', { value: 800, configurable: true })
  })
  afterEach(() => {
    document.body.innerHTML = ''
    vi.restoreAllMocks()
  })

  function menuAbsolu(ancreTop: number, ancreHauteur: number, hauteurMenu: number): HTMLElement {
    const ancre = document.createElement('div')
    ancre.style.position = 'relative'
    const menu = document.createElement('div')
    menu.style.position = 'absolute'
    ancre.appendChild(menu)
    document.body.appendChild(ancre)
    fixerBoite(ancre, ancreTop, ancreHauteur)
    fixerBoite(menu, ancreTop + ancreHauteur, hauteurMenu)
    return menu
  }

  it.each([
    ['near the bottom with more room above: opens upward', 700, 200, true],
    ['room enough below: stays below', 100, 200, false],
    ['too little room both ways but less above: stays below', 300, 600, false],
  ])('%s', (_cas, ancreTop, hauteurMenu, retourne) => {
    const menu = menuAbsolu(ancreTop, 30, hauteurMenu)
    placerMenu(menu)
    expect(menu.style.bottom === '100%').toBe(retourne)
    if (retourne) {
      expect(menu.style.top).toBe('auto')
      expect(menu.style.marginTop).toBe('0px')
      expect(menu.style.marginBottom).toBe('4px')
      expect(menu.style.transformOrigin).toBe('bottom')
    }
  })

  it('undoes an earlier flip when the menu fits below again', () => {
    const menu = menuAbsolu(100, 30, 200)
    menu.style.bottom = '100%'
    menu.style.top = 'auto'
    placerMenu(menu)
    expect(menu.style.bottom).toBe('')
    expect(menu.style.top).toBe('')
  })

  it('does nothing to a menu that is not displayed', () => {
    const menu = menuAbsolu(700, 30, 0)
    placerMenu(menu)
    expect(menu.style.bottom).toBe('')
  })

  it.each([
    ['leaving the bottom: pulled back 8 px above it', 700, 200, '592px'],
    ['taller than the window: pinned 8 px from the top', 100, 900, '8px'],
    ['inside the window: untouched', 100, 200, ''],
  ])('a fixed panel %s', (_cas, top, hauteur, attendu) => {
    const panneau = document.createElement('div')
    panneau.style.position = 'fixed'
    panneau.style.top = `${top}px`
    document.body.appendChild(panneau)
    fixerBoite(panneau, top, hauteur)
    placerMenu(panneau)
    expect(panneau.style.top).toBe(attendu || `${top}px`)
  })

  it.each([
    ['whose top leaves the window is lowered', 100, -30, '62px'],
    ['that cannot come lower keeps 8 px below it', 20, -30, '8px'],
    ['whose top is 8 px down is left alone', 100, 8, '100px'],
  ])('a fixed panel anchored by its bottom %s', (_cas, bas, haut, attendu) => {
    const panneau = document.createElement('div')
    panneau.style.position = 'fixed'
    panneau.style.bottom = `${bas}px`
    panneau.style.top = 'auto'
    document.body.appendChild(panneau)
    fixerBoite(panneau, haut, 700)
    placerMenu(panneau)
    expect(panneau.style.bottom).toBe(attendu)
  })

  it('flips with the gap the menu had under its anchor', () => {
    const Hote = defineComponent({
      setup: () => () =>
        h('div', { style: 'position: relative' }, [
          withDirectives(h('div', { class: 'menu', style: 'position: absolute; margin-top: 6px' }), [[vMenuFlip]]),
        ]),
    })
    const wrapper = mount(Hote, { attachTo: document.body })
    const menu = wrapper.find('.menu').element as HTMLElement
    fixerBoite(wrapper.element, 700, 30)
    fixerBoite(menu, 736, 200)
    window.dispatchEvent(new Event('resize'))
    expect(menu.style.marginBottom).toBe('6px')
    wrapper.unmount()
  })

  it('places again on window resize until detached', async () => {
    const Hote = defineComponent({
      setup: () => () => h('div', { style: 'position: relative' }, [withDirectives(h('div', { class: 'menu', style: 'position: absolute' }), [[vMenuFlip]])]),
    })
    const wrapper = mount(Hote, { attachTo: document.body })
    const menu = wrapper.find('.menu').element as HTMLElement
    fixerBoite(wrapper.element, 700, 30)
    fixerBoite(menu, 730, 200)
    window.dispatchEvent(new Event('resize'))
    expect(menu.style.bottom).toBe('100%')
    wrapper.unmount()
    menu.style.bottom = ''
    window.dispatchEvent(new Event('resize'))
    expect(menu.style.bottom).toBe('')
  })
})
