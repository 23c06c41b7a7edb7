import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import { nextTick, reactive } from 'vue'
import CommentCard from './CommentCard.vue'
import { useWorkspacesStore } from '../workspace/workspaces'
import type { Workspace } from '../workspace/workspaceTypes'

function wsDeTest(commentaire?: string, saveState: Workspace['saveState'] = 'saved'): Workspace {
  return reactive<Workspace>({
    id: 'ws_1', label: 'AB1', ref: 'AB1', dateEffet: null, motoMode: false, modeAN: false, saveState,
    data: commentaire === undefined ? {} : { commentaire }, lastActivated: 0,
  })
}

let ecrire: ReturnType<typeof vi.fn>

beforeEach(() => {
  vi.useFakeTimers()
  ecrire = vi.fn(async () => undefined)
  Object.defineProperty(navigator, 'clipboard', { value: { writeText: ecrire }, configurable: true })
})

afterEach(() => vi.useRealTimers())

describe('CommentCard', () => {
  it('copies the trimmed comment and keeps the confirmation 1.8 s from the last copy', async () => {
    const w = mount(CommentCard, { props: { ws: wsDeTest('  à rappeler  ') } })
    await w.find('.commentCopyBtn').trigger('click')
    await vi.advanceTimersByTimeAsync(0)
    expect(ecrire).toHaveBeenCalledWith('à rappeler')
    expect(w.find('.commentCopied').text()).toBe('Copié !')
    await vi.advanceTimersByTimeAsync(1000)
    await w.find('.commentCopyBtn').trigger('click')
    await vi.advanceTimersByTimeAsync(1700)
    expect(w.find('.commentCopied').exists()).toBe(true)
    await vi.advanceTimersByTimeAsync(100)
    expect(w.find('.commentCopied').exists()).toBe(false)
  })

  it('copies nothing for a blank comment and shows nothing when the clipboard refuses', async () => {
    const w = mount(CommentCard, { props: { ws: wsDeTest('   ') } })
    await w.find('.commentCopyBtn').trigger('click')
    expect(ecrire).not.toHaveBeenCalled()
    ecrire.mockRejectedValueOnce(new Error('refusé'))
    const w2 = mount(CommentCard, { props: { ws: wsDeTest('note') } })
    await w2.find('.commentCopyBtn').trigger('click')
    await vi.advanceTimersByTimeAsync(0)
    expect(w2.find('.commentCopied').exists()).toBe(false)
  })

  it('stores each keystroke untrimmed, saves 800 ms later, and at once on leaving', async () => {
    const store = useWorkspacesStore()
    const ws = wsDeTest('')
    const differee = vi.spyOn(store, 'markDirtyDebounced').mockImplementation((w) => {
      if (w) w.saveState = 'dirty'
    })
    const maintenant = vi.spyOn(store, 'saveNow').mockResolvedValue(true)
    const w = mount(CommentCard, { props: { ws } })
    await w.find('textarea').setValue(' note ')
    expect(ws.data.commentaire).toBe(' note ')
    expect(differee).toHaveBeenCalledWith(ws)
    await w.find('textarea').trigger('blur')
    expect(maintenant).toHaveBeenCalledWith(ws)
  })

  it('does not mark an empty workspace', async () => {
    const store = useWorkspacesStore()
    const differee = vi.spyOn(store, 'markDirtyDebounced')
    const w = mount(CommentCard, { props: { ws: wsDeTest(undefined, 'empty') } })
    await w.find('textarea').setValue('x')
    expect(differee).not.toHaveBeenCalled()
  })

  it('cancels its pending hide timer when removed', async () => {
    const w = mount(CommentCard, { props: { ws: wsDeTest('note') } })
    await w.find('.commentCopyBtn').trigger('click')
    await vi.advanceTimersByTimeAsync(0)
    expect(vi.getTimerCount()).toBe(1)
    w.unmount()
    await nextTick()
    expect(vi.getTimerCount()).toBe(0)
  })
})
