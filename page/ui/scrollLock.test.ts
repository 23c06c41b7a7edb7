import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, ref } from 'vue'
import { mount } from '@vue/test-utils'
import { lockScroll, unlockScroll, useScrollLockFlag } from './scrollLock'

function releaseAll(): void {
  for (let i = 0; i < 10; i++) unlockScroll()
}

describe('page scroll lock', () => {
  let scrollTo: ReturnType<typeof vi.spyOn>

  beforeEach(() => {
    releaseAll()
    document.body.removeAttribute('style')
    document.documentElement.removeAttribute('style')
    document.body.style.position = 'relative'
    document.documentElement.style.overflow = 'auto'
    Object.defineProperty(window, 'scrollY', { value: 240, configurable: true })
    scrollTo = vi.spyOn(window, 'scrollTo').mockImplementation(() => {})
  })

  afterEach(() => {
    releaseAll()
    vi.restoreAllMocks()
  })

  it('fixes the body at the current scroll position and hides the root overflow', () => {
    lockScroll()
    expect(document.body.style.position).toBe('fixed')
    expect(document.body.style.top).toBe('-240px')
    expect(document.body.style.width).toBe('100%')
    expect([document.body.style.left, document.body.style.right]).toEqual(['0px', '0px'])
    expect(document.documentElement.style.overflow).toBe('hidden')
  })

  it.each([
    ['the window', 240, 0, '-240px', 240],
    ['the root element when the window reports none', 0, 75, '-75px', 75],
  ])('takes the scroll position from %s', (_cas, fenetre, racine, top, restaure) => {
    Object.defineProperty(window, 'scrollY', { value: fenetre, configurable: true })
    document.documentElement.scrollTop = racine
    lockScroll()
    expect(document.body.style.top).toBe(top)
    unlockScroll()
    expect(scrollTo).toHaveBeenCalledWith(0, restaure)
    document.documentElement.scrollTop = 0
  })

  it('restores the page only when the last of nested locks is released', () => {
    lockScroll()
    Object.defineProperty(window, 'scrollY', { value: 0, configurable: true })
    lockScroll()
    unlockScroll()
    expect(document.body.style.position).toBe('fixed')
    expect(scrollTo).not.toHaveBeenCalled()
    unlockScroll()
    expect(document.body.style.position).toBe('relative')
    expect(document.body.style.top).toBe('')
    expect(document.documentElement.style.overflow).toBe('auto')
    expect(scrollTo).toHaveBeenCalledWith(0, 240)
  })

  it('ignores an unlock without a lock', () => {
    unlockScroll()
    lockScroll()
    expect(document.body.style.position).toBe('fixed')
    unlockScroll()
    expect(document.body.style.position).toBe('relative')
  })

  it('follows a flag and releases its lock when its owner is removed', async () => {
    const flag = ref(false)
    const Owner = defineComponent({
      setup() {
        useScrollLockFlag(flag)
        return () => h('div')
      },
    })
    const wrapper = mount(Owner)
    expect(document.body.style.position).toBe('relative')
    flag.value = true
    await wrapper.vm.$nextTick()
    expect(document.body.style.position).toBe('fixed')
    wrapper.unmount()
    expect(document.body.style.position).toBe('relative')
  })
})
