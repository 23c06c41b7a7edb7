import { describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import { reactive } from 'vue'
import SinistreSaisieForm from './SinistreSaisieForm.vue'
import { useWorkspacesStore } from '../../workspace/workspaces'
import type { Workspace } from '../../workspace/workspaceTypes'

function espace(corrections?: unknown): Workspace {
  const store = useWorkspacesStore()
  store.markDirty = vi.fn() as never
  return reactive<Workspace>({
    id: 'ws_1', label: 'Nouveau', ref: '', dateEffet: null, motoMode: false, modeAN: false, saveState: 'local',
    data: corrections === undefined ? {} : { corrections: corrections as never }, lastActivated: 0,
  })
}

async function entrer(w: ReturnType<typeof mount>, type: string, date: string, resp = '') {
  await w.find('.sinType').setValue(type)
  if (resp) await w.find('.sinResp').setValue(resp)
  const champ = w.find<HTMLInputElement>('.sinDate')
  await champ.setValue(date)
  await champ.trigger('blur')
}

const liste = (ws: Workspace, cle = 'sinistres_saisis') => (ws.data.corrections as Record<string, unknown>)?.[cle]

describe('SinistreSaisieForm', () => {
  it.each<[string, string, string, string, boolean, unknown]>([
    ['a claim with its share', 'Matériel', '150624', '50%', false, { type: 'Matériel', date: '15/06/2024', resp: '50%' }],
    ['a claim without share', 'Corporel', '01/02/2023', '', false, { type: 'Corporel', date: '01/02/2023', resp: null }],
    ['an unreadable date stored as typed', 'Incendie', 'hier', '', false, { type: 'Incendie', date: 'hier', resp: null }],
    ['no date', 'Autres', '', '', false, { type: 'Autres', date: '', resp: null }],
    ['a claim to withdraw drops its date', 'Matériel', '01/01/2024', '100%', true, { type: 'Matériel', date: '', resp: '100%', retire: true }],
  ])('%s', async (_cas, type, date, resp, retire, attendu) => {
    const ws = espace()
    const w = mount(SinistreSaisieForm, { props: { ws } })
    await entrer(w, type, date, resp)
    await w.find(retire ? '.sinWithdraw' : '.sinAdd').trigger('click')
    expect(liste(ws)).toEqual([attendu])
    expect((w.find('.sinType').element as HTMLSelectElement).value).toBe('')
    expect((w.find('.sinDate').element as HTMLInputElement).value).toBe('')
  })

  it('a "Vol" added after a share was chosen for "Matériel" has no share; the share select hides', async () => {
    const ws = espace()
    const w = mount(SinistreSaisieForm, { props: { ws, sinKey: 'sinistres_saisis_moto' } })
    await entrer(w, 'Matériel', '', '50%')
    await w.find('.sinType').setValue('Vol')
    expect((w.find('.sinResp').element as HTMLElement).style.display).toBe('none')
    await w.find('.sinAdd').trigger('click')
    expect(liste(ws, 'sinistres_saisis_moto')).toEqual([{ type: 'Vol', date: '', resp: null }])
  })

  it('with no type chosen, neither button adds and the date stays', async () => {
    const ws = espace()
    const w = mount(SinistreSaisieForm, { props: { ws } })
    await w.find('.sinDate').setValue('01/01/2024')
    await w.find('.sinAdd').trigger('click')
    await w.find('.sinWithdraw').trigger('click')
    expect(ws.data.corrections).toBeUndefined()
    expect((w.find('.sinDate').element as HTMLInputElement).value).toBe('01/01/2024')
  })

  it('lists stored claims as text, skips entries that are not objects and deletes the right one', async () => {
    const ws = espace({
      sinistres_saisis: [null, { type: '<i>Vol</i>', date: '', resp: null }, 'x', { type: 'Bris de glace', date: '01/02/2024', resp: null, retire: true }],
    })
    const w = mount(SinistreSaisieForm, { props: { ws } })
    const lignes = w.findAll('.sinLigne')
    expect(lignes).toHaveLength(2)
    expect(lignes[0].text()).toContain('<i>Vol</i>')
    expect(w.find('i').exists()).toBe(false)
    expect(lignes[0].findAll('td').map((c) => c.text())).toEqual(['<i>Vol</i>', '—', '—', '×'])
    expect(lignes[1].classes()).toContain('sinRetire')
    expect(lignes[1].find('.sinTagRetire').text()).toBe('à retirer')
    await lignes[1].find('.sinDel').trigger('click')
    expect(liste(ws)).toEqual([null, { type: '<i>Vol</i>', date: '', resp: null }, 'x'])
  })

  it('shows no table for an empty list or a key that holds no list', () => {
    for (const corrections of [{ sinistres_saisis: [] }, { sinistres_saisis: 'x' }, 'texte']) {
      const w = mount(SinistreSaisieForm, { props: { ws: espace(corrections) } })
      expect(w.find('.sinList').exists()).toBe(false)
    }
  })

  it.each<[string, string[], string]>([
    ['1 then 0', ['1', '0'], '0%'],
    ['0 then 1', ['0', '1'], '100%'],
    ['5', ['5'], '50%'],
    ['1 then 5 then 0', ['1', '5', '0'], '0%'],
    ['5 then Backspace', ['5', 'Backspace'], ''],
    ['a letter', ['x'], ''],
  ])('the share typed as %s is the one of the last key', async (_cas, touches, attendu) => {
    const ws = espace()
    const w = mount(SinistreSaisieForm, { props: { ws } })
    await w.find('.sinType').setValue('Matériel')
    for (const key of touches) await w.find('.sinResp').trigger('keydown', { key })
    expect((w.find('.sinResp').element as HTMLSelectElement).value).toBe(attendu)
    await w.find('.sinAdd').trigger('click')
    expect(liste(ws)).toEqual([{ type: 'Matériel', date: '', resp: attendu === '' ? null : attendu }])
  })

  it.each<[string, string[], string]>([
    ['M then B', ['M', 'b'], 'Bris de glace'],
    ['c', ['c'], 'Corporel'],
    ['T then V', ['t', 'v'], 'Vol'],
    ['a letter of no type', ['x'], ''],
  ])('the claim type typed as %s is the one of the last initial', async (_cas, touches, attendu) => {
    const w = mount(SinistreSaisieForm, { props: { ws: espace() } })
    for (const key of touches) await w.find('.sinType').trigger('keydown', { key })
    expect((w.find('.sinType').element as HTMLSelectElement).value).toBe(attendu)
  })

  // From the keyboard "+" moves focus to the type only once its key is released (WebKitGTK would
  // open the list on that release), or after 250 ms when no release comes.
  it.each<[string, boolean, number, boolean]>([
    ['the key is released', true, 0, true],
    ['no release comes within 249 ms', false, 249, false],
    ['no release comes within 250 ms', false, 250, true],
  ])('after an add from the keyboard, focus goes to the type when %s', async (_cas, relache, ms, surType) => {
    vi.useFakeTimers()
    try {
      const w = mount(SinistreSaisieForm, { props: { ws: espace() }, attachTo: document.body })
      await w.find('.sinType').setValue('Vol')
      const focus = vi.spyOn(w.find<HTMLSelectElement>('.sinType').element, 'focus')
      await w.find('.sinAdd').trigger('click', { detail: 0 })
      await flushPromises()
      expect(focus).not.toHaveBeenCalled()
      if (relache) document.dispatchEvent(new KeyboardEvent('keyup', { key: 'Enter' }))
      vi.advanceTimersByTime(ms)
      expect(focus.mock.calls.length > 0).toBe(surType)
      w.unmount()
    } finally {
      vi.useRealTimers()
    }
  })
})
