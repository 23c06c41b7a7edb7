import { describe, expect, it } from 'vitest'
import { mount } from '@vue/test-utils'
import { nextTick } from 'vue'
import CorrInput from './CorrInput.vue'
import { testWorkspace } from '../../test/testWorkspace'
import { useWorkspacesStore } from '../../workspace/workspaces'

const corrections = (ws: { data: { corrections?: Record<string, unknown> } }) => ws.data.corrections

describe('CorrInput', () => {
  it('shows the stored text and stores every keystroke as typed', async () => {
    const ws = testWorkspace({ corrections: { nom_cg: 'Durand' } })
    const w = mount(CorrInput, { props: { ws, corrKey: 'nom_cg' } })
    const champ = w.find<HTMLInputElement>('input')
    expect(champ.element.value).toBe('Durand')
    await champ.setValue('  Dupont ')
    expect(corrections(ws)).toEqual({ nom_cg: '  Dupont ' })
    expect(useWorkspacesStore().markDirty).toHaveBeenCalledWith(ws)
    await champ.setValue('')
    expect(corrections(ws)).toEqual({})
  })

  it('keeps a blank text being typed while the key is removed', async () => {
    const ws = testWorkspace()
    const w = mount(CorrInput, { props: { ws, corrKey: 'nom_cg' } })
    const champ = w.find<HTMLInputElement>('input')
    await champ.setValue('a ')
    await champ.setValue(' ')
    expect(champ.element.value).toBe(' ')
    expect(corrections(ws)).toEqual({})
  })

  it.each([
    ['date', '15/6/22', '15/06/2022'],
    ['date', '010224', '01/02/2024'],
    ['date', 'hier', 'hier'],
    ['date', ' 15/06/2022 ', ' 15/06/2022 '],
    ['plaque', 'ab 123 cd', 'AB-123-CD'],
    ['plaque', 'AB-1234-CD', 'AB-1234-CD'],
    ['crm', '85', '0.85'],
    ['crm', '0,9', '0.90'],
    ['crm', ' 0,85 ', '0.85'],
    ['crm', 'abc', 'abc'],
    ['text', '  libre ', '  libre '],
  ])('normalises a %s on leaving: %j gives %j', async (type, tape, attendu) => {
    const ws = testWorkspace()
    const w = mount(CorrInput, { props: { ws, corrKey: 'cle', type } })
    const champ = w.find<HTMLInputElement>('input')
    await champ.setValue(tape)
    await champ.trigger('blur')
    expect(champ.element.value).toBe(attendu)
    expect(corrections(ws)).toEqual({ cle: attendu })
  })

  it('follows the stored value after a load, a clear and a restore', async () => {
    const ws = testWorkspace({ corrections: { crm_declare: '0.85' } })
    const w = mount(CorrInput, { props: { ws, corrKey: 'crm_declare', type: 'crm' } })
    const champ = w.find<HTMLInputElement>('input')
    ws.data = { corrections: { crm_declare: '0.50' } }
    await nextTick()
    expect(champ.element.value).toBe('0.50')
    ws.data = {}
    await nextTick()
    expect(champ.element.value).toBe('')
    ws.data = { corrections: { crm_declare: '1.00' } }
    await nextTick()
    expect(champ.element.value).toBe('1.00')
  })

  it.each([
    ['red', { level: 'red', title: 't' }, 'vigil-red'],
    ['amber', { level: 'amber', title: 't' }, 'vigil-amber'],
    ['without level', { title: 't' }, 'vigil-amber'],
  ])('an empty field with a %s warning is outlined and its placeholder warns', async (_, vigil, classe) => {
    const ws = testWorkspace()
    const w = mount(CorrInput, { props: { ws, corrKey: 'crm_declare', placeholder: '0.00', type: 'crm', vigil: vigil as never } })
    const champ = w.find<HTMLInputElement>('input')
    expect(champ.classes()).toEqual(expect.arrayContaining(['wsValCorrInput', 'vigil', classe]))
    expect(champ.attributes('placeholder')).toBe('⚠ 0.00')
    await champ.setValue('0.50')
    expect(champ.classes()).toContain('has-value')
    expect(champ.classes()).not.toContain('vigil')
    expect(champ.classes()).not.toContain(classe)
    expect(champ.attributes('placeholder')).toBe('0.00')
  })

  it('without a warning, an empty field has the plain look', () => {
    const ws = testWorkspace()
    const w = mount(CorrInput, { props: { ws, corrKey: 'nom_cg', placeholder: 'Nom' } })
    expect(w.find('input').classes()).toEqual(['wsValCorrInput'])
    expect(w.find('input').attributes('placeholder')).toBe('Nom')
  })
})
