import { beforeEach, describe, expect, it } from 'vitest'
import { mount } from '@vue/test-utils'
import { nextTick, reactive } from 'vue'
import PeriodesTable from './PeriodesTable.vue'
import { nouvellePeriode } from '../../workspace/periodes'
import { useAnnulationStore } from '../../ui/annulation'
import { useWorkspacesStore } from '../../workspace/workspaces'
import type { Workspace } from '../../workspace/workspaceTypes'

function espace(data: Workspace['data'] = {}, extra: Partial<Workspace> = {}): Workspace {
  const store = useWorkspacesStore()
  const ws = reactive<Workspace>({
    id: 'ws_1', label: 'Nouveau', ref: '', dateEffet: null, motoMode: false, modeAN: false,
    saveState: 'local', data, lastActivated: 0, ...extra,
  })
  store.workspaces = [ws]
  return store.workspaces[0]
}

function monter(ws: Workspace) {
  return mount(PeriodesTable, { props: { ws }, attachTo: document.body })
}

async function saisir(el: HTMLInputElement, texte: string): Promise<void> {
  el.value = texte
  el.dispatchEvent(new Event('input'))
  el.dispatchEvent(new Event('blur'))
  await nextTick()
}

const debuts = (w: ReturnType<typeof monter>) =>
  w.findAll<HTMLInputElement>('.pDebut').map((i) => i.element.value)

beforeEach(() => {
  document.body.innerHTML = ''
})

describe('PeriodesTable', () => {
  it('shows 10 rows, then every row once expanded, with stored periods in their places', async () => {
    const ws = espace({ periodes: [{ ...nouvellePeriode(), debut: '01/01/2020' }] })
    const w = monter(ws)
    expect(w.findAll('.pRow')).toHaveLength(10)
    expect(debuts(w)[0]).toBe('01/01/2020')
    await w.find('.pExpandBtn').trigger('click')
    expect(w.findAll('.pRow')).toHaveLength(20)
    expect(w.find('.pExpandBtn').text()).toBe('Réduire')
    ws.data.periodes = Array.from({ length: 23 }, nouvellePeriode)
    await nextTick()
    expect(w.findAll('.pRow')).toHaveLength(23)
  })

  it('normalises a date on leaving, flags an unreadable one and keeps the stored value', async () => {
    const ws = espace()
    const w = monter(ws)
    const champ = w.findAll<HTMLInputElement>('.pDebut')[0]
    await saisir(champ.element, '010320')
    expect(champ.element.value).toBe('01/03/2020')
    expect(ws.data.periodes?.[0].debut).toBe('01/03/2020')
    await saisir(champ.element, '31/02/2020')
    expect(champ.classes()).toContain('err')
    expect(champ.element.value).toBe('31/02/2020')
    expect(ws.data.periodes?.[0].debut).toBe('01/03/2020')
  })

  it('shows the months of a row with its duration as a tip, none when the end is not after the start', async () => {
    const ws = espace()
    const w = monter(ws)
    const [debut, fin] = [w.findAll<HTMLInputElement>('.pDebut')[0], w.findAll<HTMLInputElement>('.pFin')[0]]
    await saisir(debut.element, '01/01/2020')
    await saisir(fin.element, '01/07/2021')
    const mois = w.find('.pMois .wsMoisVal')
    expect(mois.text()).toBe('18')
    expect(mois.attributes('data-tip')).toBe('1 an, 6 mois')
    await saisir(fin.element, '01/01/2020')
    expect(w.find('.pMois .wsMoisVal').exists()).toBe(false)
  })

  it('field texts and error flags follow the stored rows after a sort', async () => {
    const ws = espace({
      periodes: [
        { ...nouvellePeriode(), debut: '01/01/2022', indicatif: 'B' },
        { ...nouvellePeriode(), debut: '01/01/2020', indicatif: 'A' },
      ],
    })
    const w = monter(ws)
    const premiere = w.findAll<HTMLInputElement>('.pFin')[0]
    await saisir(premiere.element, 'zz')
    expect(premiere.classes()).toContain('err')
    await w.find('.pTh-debut').trigger('click')
    expect(debuts(w).slice(0, 2)).toEqual(['01/01/2020', '01/01/2022'])
    expect(w.findAll<HTMLInputElement>('.pIndicatif').map((i) => i.element.value).slice(0, 2)).toEqual(['A', 'B'])
    expect(w.findAll('.pFin')[0].classes()).not.toContain('err')
    expect(w.findAll<HTMLInputElement>('.pFin')[0].element.value).toBe('')
    expect(w.find('.pTh-debut .pSortIcon').attributes('data-sens')).toBe('asc')
    await w.find('.pTh-debut').trigger('click')
    expect(debuts(w).slice(0, 2)).toEqual(['01/01/2022', '01/01/2020'])
  })

  it('field texts follow a load that replaces the data, and a cleared row', async () => {
    const ws = espace({ periodes: [{ ...nouvellePeriode(), debut: '01/01/2020', type: 'moto', immat: 'AB-123-CD' }] })
    const w = monter(ws)
    ws.data = { periodes: [{ type: 'auto', debut: '05/05/2015' }] as never }
    await nextTick()
    await nextTick()
    expect(ws.data.periodes).toHaveLength(20)
    expect(debuts(w)[0]).toBe('05/05/2015')
    await w.find('.pClearBtn').trigger('click')
    expect(debuts(w)[0]).toBe('')
    expect(ws.data.periodes?.[0]).toEqual(nouvellePeriode())
  })

  it('shows stored plates and notes as text, never as markup', async () => {
    const ws = espace({ periodes: [{ ...nouvellePeriode(), debut: '01/01/2020', indicatif: '<b>x</b>' }] })
    const w = monter(ws)
    expect(w.findAll<HTMLInputElement>('.pIndicatif')[0].element.value).toBe('<b>x</b>')
    expect(w.find('b').exists()).toBe(false)
  })

  it('writes the workspace list at a period change of a new case, state unchanged', async () => {
    const ws = espace()
    const w = monter(ws)
    await saisir(w.findAll<HTMLInputElement>('.pDebut')[0].element, '01/01/2020')
    const liste = JSON.parse(localStorage.getItem('solvik_ws_local') ?? 'null')
    expect(liste.workspaces[0].localData.periodes[0].debut).toBe('01/01/2020')
    expect(ws.saveState).toBe('local')
  })

  it('hides the plate column in moto mode', async () => {
    const ws = espace({}, { motoMode: true })
    const w = monter(ws)
    expect((w.find('.pTh-immat').element as HTMLElement).style.display).toBe('none')
    expect((w.find('.pImmat').element as HTMLElement).style.display).toBe('none')
  })
})

describe('undoing a cleared row', () => {
  const PERIODE = { type: 'moto', debut: '01/09/2021', fin: '31/08/2024', indicatif: 'AXA', echeance: '01/09', immat: 'AB-123-CD' }
  const AUTRE = { ...nouvellePeriode(), debut: '01/01/2019', fin: '01/01/2020' }

  it.each<[string, (ws: Workspace) => void, number]>([
    ['back in its own row', () => {}, 1],
    ['in the first empty row when its own was typed into meanwhile', (ws) => (ws.data.periodes![1] = { ...AUTRE }), 0],
  ])('puts the row back exactly, %s, and reports the change', async (_cas, entreTemps, rang) => {
    const ws = espace({ periodes: [nouvellePeriode(), { ...PERIODE }] })
    const w = monter(ws)
    await w.findAll('.pClearBtn')[0].trigger('click')
    expect(ws.data.periodes?.[1]).toEqual(nouvellePeriode())
    expect(useAnnulationStore().offre?.texte).toBe('Ligne effacée')
    entreTemps(ws)
    localStorage.clear()
    useAnnulationStore().annuler()
    await nextTick()
    expect(ws.data.periodes?.[rang]).toEqual(PERIODE)
    expect(w.findAll<HTMLInputElement>('.pImmatInput')[rang].element.value).toBe('AB-123-CD')
    // A new case's change reaches the workspace list at once.
    expect(localStorage.getItem('solvik_ws_local')).toContain('AB-123-CD')
  })

  it('puts nothing back into a workspace that shows another content since', async () => {
    const ws = espace({ periodes: [{ ...PERIODE }] })
    const w = monter(ws)
    await w.find('.pClearBtn').trigger('click')
    ws.data = { periodes: [{ ...AUTRE }] }
    useAnnulationStore().annuler()
    expect(ws.data.periodes?.[0]).toEqual(AUTRE)
    expect(JSON.stringify(ws.data)).not.toContain('AB-123-CD')
  })

  it('keeps the clear button out of the Tab order', () => {
    const w = monter(espace({ periodes: [{ ...PERIODE }] }))
    expect(w.find('.pClearBtn').attributes('tabindex')).toBe('-1')
  })

  it.each<[string, string, string, boolean]>([
    ['a day and month', '1/3', '01/03', false],
    ['four digits', '1503', '15/03', false],
    ['a full date with dots', '15.09.2021', '15/09', false],
    ['an insurer name', 'AXA', 'AXA', true],
    ['a day past 31', '32/01', '32/01', true],
    ['a single number', '12', '12', true],
    ['nothing', '  ', '', false],
  ])('an anniversary typed as %s (%j) shows %j, red with the form expected: %s', async (_cas, texte, affiche, rouge) => {
    const ws = espace()
    const w = monter(ws)
    const champ = w.findAll<HTMLInputElement>('.pEcheance')[0]
    await saisir(champ.element, texte)
    await nextTick()
    expect(champ.element.value).toBe(affiche)
    expect(ws.data.periodes?.[0].echeance).toBe(affiche)
    expect(champ.classes().includes('err')).toBe(rouge)
    expect(champ.attributes('aria-invalid')).toBe(rouge ? 'true' : undefined)
    const erreur = w.find('.pEch .wsDateErreur')
    expect(erreur.exists() ? erreur.text() : null).toBe(rouge ? 'Échéance impossible — attendu : JJ/MM' : null)
  })

  it('clears the anniversary flag at the next good exit', async () => {
    const w = monter(espace())
    const champ = w.findAll<HTMLInputElement>('.pEcheance')[0]
    await saisir(champ.element, 'AXA')
    await saisir(champ.element, '01/03')
    expect(champ.classes()).not.toContain('err')
  })

  it('keeps the type button out of the Tab order: 5 stops per row, 4 in moto mode', async () => {
    const ws = espace({ periodes: [{ ...PERIODE }] })
    const w = monter(ws)
    const arrets = () =>
      w.findAll('.pRow')[0].findAll('input, button').filter((e) => (e.element as HTMLElement).tabIndex >= 0 && (e.element as HTMLElement).style.display !== 'none' && (e.element.closest('td') as HTMLElement).style.display !== 'none')
    expect(w.find('.pTypeBtn').attributes('tabindex')).toBe('-1')
    expect(arrets()).toHaveLength(5)
    ws.motoMode = true
    await nextTick()
    expect(arrets()).toHaveLength(4)
  })

  it.each<[string, KeyboardEventInit, string]>([
    ['Alt+M', { key: 'm', code: 'KeyM', altKey: true }, 'moto'],
    ['Alt+M on a layout giving another character', { key: 'µ', code: 'KeyM', altKey: true }, 'moto'],
    ['Alt+A then Alt+A again', { key: 'a', code: 'KeyA', altKey: true }, 'auto'],
    ['Space', { key: ' ', code: 'Space' }, 'auto'],
    ['M', { key: 'm', code: 'KeyM' }, 'auto'],
    ['Ctrl+Alt+M', { key: 'm', code: 'KeyM', altKey: true, ctrlKey: true }, 'auto'],
  ])('%s in a field of an auto row: the row is then of its type', async (_cas, init, type) => {
    const ws = espace({ periodes: [{ ...PERIODE, type: 'auto' }] })
    const w = monter(ws)
    const champ = w.findAll<HTMLInputElement>('.pFin')[0].element
    champ.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }))
    champ.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }))
    await nextTick()
    expect(ws.data.periodes?.[0].type).toBe(type)
    expect(w.find('.pTypeBtn').text()).toBe(type === 'moto' ? 'Moto' : 'Auto')
  })
})
