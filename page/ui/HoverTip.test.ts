import { afterEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import { nextTick } from 'vue'
import HoverTip from './HoverTip.vue'

function boite(left: number, top: number, width: number, height: number): DOMRect {
  return { left, top, width, height, right: left + width, bottom: top + height, x: left, y: top, toJSON: () => ({}) }
}

function cellule(tip: string | null, left: number): HTMLElement {
  const el = document.createElement('span')
  el.className = 'wsMoisVal'
  if (tip !== null) el.setAttribute('data-tip', tip)
  el.innerHTML = '<b>12</b>'
  document.body.appendChild(el)
  vi.spyOn(el, 'getBoundingClientRect').mockReturnValue(boite(left, 300, 20, 16))
  return el
}

async function survoler(el: Element): Promise<void> {
  el.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }))
  await nextTick()
  await nextTick()
}

describe('HoverTip', () => {
  afterEach(() => {
    document.body.innerHTML = ''
    vi.restoreAllMocks()
  })

  function monter() {
    const wrapper = mount(HoverTip, { attachTo: document.body })
    const tip = document.getElementById('wsMoisTip') as HTMLElement
    vi.spyOn(tip, 'getBoundingClientRect').mockReturnValue(boite(0, 0, 120, 22))
    return { wrapper, tip }
  }

  it('shows the tip of the hovered count centred above it, and hides it on leaving', async () => {
    const { wrapper, tip } = monter()
    const el = cellule('12 mois 5 jours', 400)
    await survoler(el.querySelector('b') as Element)
    expect(tip.style.display).toBe('block')
    expect(tip.textContent?.trim()).toBe('12 mois 5 jours')
    expect(tip.style.left).toBe('350px')
    expect(tip.style.top).toBe('270px')
    el.dispatchEvent(new MouseEvent('mouseout', { bubbles: true }))
    await nextTick()
    expect(tip.style.display).toBe('none')
    wrapper.unmount()
  })

  it('never starts less than 4 px from the left window edge', async () => {
    const { wrapper, tip } = monter()
    await survoler(cellule('Période', 2))
    expect(tip.style.left).toBe('4px')
    wrapper.unmount()
  })

  it('ignores elements without a tip attribute', async () => {
    const { wrapper, tip } = monter()
    await survoler(cellule(null, 100))
    expect(tip.style.display).toBe('none')
    wrapper.unmount()
  })

  it('shows an empty tip for a blank attribute', async () => {
    const { wrapper, tip } = monter()
    await survoler(cellule('   ', 100))
    expect(tip.style.display).toBe('block')
    expect(tip.textContent).toBe('')
    wrapper.unmount()
  })

  it('stops listening once removed', () => {
    const ajoutes: [string, unknown][] = []
    const retires: [string, unknown][] = []
    vi.spyOn(document, 'addEventListener').mockImplementation((type, fn) => void ajoutes.push([type, fn]))
    vi.spyOn(document, 'removeEventListener').mockImplementation((type, fn) => void retires.push([type, fn]))
    const wrapper = mount(HoverTip, { attachTo: document.body })
    expect(ajoutes.map(([type]) => type).sort()).toEqual(['mouseout', 'mouseover'])
    wrapper.unmount()
    expect(retires).toEqual(expect.arrayContaining(ajoutes))
  })
})
