import { beforeEach, describe, expect, it, vi } from 'vitest'
import { lignesSinistres } from '../../workspace/sinistresSaisis'
import { useAnnulationStore } from '../../ui/annulation'
import { normalizeValue, useCorrections } from './corrections'
import { useWorkspacesStore } from '../../workspace/workspaces'
import type { Workspace } from '../../workspace/workspaceTypes'

function espace(corrections?: unknown): Workspace {
  const data: Workspace['data'] = corrections === undefined ? {} : { corrections: corrections as never }
  return {
    id: 'ws_1', label: 'Nouveau', ref: '', dateEffet: null, motoMode: false, modeAN: false,
    saveState: 'local', data, lastActivated: 0,
  }
}

let markDirty: ReturnType<typeof vi.fn>

beforeEach(() => {
  const store = useWorkspacesStore()
  markDirty = vi.fn()
  store.markDirty = markDirty as never
})

describe('value operations', () => {
  it.each<[string, unknown, (o: ReturnType<typeof useCorrections>) => void, unknown]>([
    ['setInput stores the text untrimmed', {}, (o) => o.setInput('crm', ' 0,85 '), { crm: ' 0,85 ' }],
    ['setInput of blanks removes the key', { crm: '1' }, (o) => o.setInput('crm', '   '), {}],
    ['setSelect stores a value', {}, (o) => o.setSelect('usage', 'pro'), { usage: 'pro' }],
    ['setSelect of nothing removes the key', { usage: 'pro' }, (o) => o.setSelect('usage', ''), {}],
    ['setTriBtn stores a choice', { a: 'non' }, (o) => o.setTriBtn('a', 'oui'), { a: 'oui' }],
    ['setTriBtn twice switches it off', { a: 'oui' }, (o) => o.setTriBtn('a', 'oui'), {}],
    ['missing corrections are created', undefined, (o) => o.setInput('k', 'v'), { k: 'v' }],
    ['corrections stored as a text are replaced', 'abc', (o) => o.setInput('k', 'v'), { k: 'v' }],
    ['corrections stored as a list are replaced', ['x'], (o) => o.setSelect('k', 'v'), { k: 'v' }],
    ['corrections stored as null are replaced', null, (o) => o.setTriBtn('k', 'v'), { k: 'v' }],
  ])('%s', (_cas, avant, geste, apres) => {
    const ws = espace(avant)
    geste(useCorrections(ws))
    expect(ws.data.corrections).toEqual(apres)
    expect(markDirty).toHaveBeenCalledWith(ws)
  })
})

describe('claim lists', () => {
  const vol = { type: 'Vol', date: '', resp: null }
  const bris = { type: 'Bris de glace', date: '01/02/2024', resp: null }

  it.each<[string, unknown, unknown]>([
    ['creates the list at the first claim', undefined, { sinistres_saisis: [vol] }],
    ['appends in the order of entry', { sinistres_saisis: [bris] }, { sinistres_saisis: [bris, vol] }],
    ['replaces a key that holds no list', { sinistres_saisis: 'x' }, { sinistres_saisis: [vol] }],
    ['replaces corrections that are not an object', 'texte', { sinistres_saisis: [vol] }],
  ])('addSinistre %s', (_cas, avant, apres) => {
    const ws = espace(avant)
    useCorrections(ws).addSinistre('sinistres_saisis', vol)
    expect(ws.data.corrections).toEqual(apres)
  })

  it.each<[string, unknown, number, unknown, boolean]>([
    ['removes the claim at its position', { s: [vol, bris] }, 0, { s: [bris] }, true],
    ['leaves an empty list after the only claim', { s: [vol] }, 0, { s: [] }, true],
    ['ignores a position below the list', { s: [vol, bris] }, -1, { s: [vol, bris] }, false],
    ['ignores a position past the list', { s: [vol, bris] }, 2, { s: [vol, bris] }, false],
    ['ignores a fractional position', { s: [vol, bris] }, 0.5, { s: [vol, bris] }, false],
    ['does nothing without a list', { s: 'x' }, 0, { s: 'x' }, false],
    ['does nothing without corrections', undefined, 0, undefined, false],
    ['does nothing with corrections stored as a text', 'abc', 0, 'abc', false],
  ])('delSinistre %s', (_cas, avant, position, apres, change) => {
    const ws = espace(avant)
    useCorrections(ws).delSinistre('s', position)
    expect(ws.data.corrections).toEqual(apres)
    expect(markDirty).toHaveBeenCalledTimes(change ? 1 : 0)
  })

  it('lists the claims that are objects, each with its position in the stored list', () => {
    const lignes = lignesSinistres({ s: [null, vol, 'x', bris] }, 's')
    expect(lignes).toEqual([
      { position: 1, sinistre: vol },
      { position: 3, sinistre: bris },
    ])
    expect(lignesSinistres('abc', 's')).toEqual([])
    expect(lignesSinistres({ s: { 0: vol } }, 's')).toEqual([])
  })
})

describe('normalizeValue', () => {
  it.each<[unknown, string, string]>([
    ['  010324 ', 'date', '01/03/2024'],
    [' 31/02/2024 ', 'date', '31/02/2024'],
    [' ab 123 cd ', 'plaque', 'AB-123-CD'],
    [' 85 ', 'crm', '0.85'],
    ['  0,5 ', 'crm', '0.50'],
    ['  texte  ', 'autre', 'texte'],
    ['   ', 'date', ''],
    [null, 'crm', ''],
  ])('%j as %s gives %j', (texte, kind, attendu) => {
    expect(normalizeValue(texte, kind)).toBe(attendu)
  })
})

describe('undoing a deletion', () => {
  const vol = { type: 'Vol', date: '05/10/2022', resp: null }
  const bris = { type: 'Bris de glace', date: '01/02/2024', resp: null }
  const mat = { type: 'Matériel', date: '12/03/2023', resp: '50%' }

  function ouvert(corrections: unknown): Workspace {
    const ws = espace(corrections)
    useWorkspacesStore().workspaces = [ws]
    return ws
  }

  it.each<[string, number, (ws: Workspace) => void, unknown]>([
    ['puts the first claim back first', 0, () => {}, [vol, bris, mat]],
    ['puts the last claim back last', 2, () => {}, [vol, bris, mat]],
    ['keeps a claim added meanwhile', 1, (ws) => useCorrections(ws).addSinistre('s', vol), [vol, bris, mat, vol]],
    ['appends to a list that replaced the old one', 1, (ws) => ((ws.data.corrections as { s: unknown }).s = [mat]), [mat, bris]],
  ])('%s', (_cas, position, entreTemps, apres) => {
    const ws = ouvert({ s: [vol, bris, mat] })
    useCorrections(ws).delSinistre('s', position)
    entreTemps(ws)
    markDirty.mockClear()
    expect(useAnnulationStore().annuler()).toBe(true)
    expect((ws.data.corrections as { s: unknown }).s).toEqual(apres)
    expect(markDirty).toHaveBeenCalledWith(ws)
  })

  it.each<[string, (ws: Workspace) => void]>([
    ['the workspace was closed', () => (useWorkspacesStore().workspaces = [])],
    ['the workspace shows another content', (ws) => (ws.data = { corrections: { s: [] } })],
  ])('puts nothing back when %s', (_cas, entreTemps) => {
    const ws = ouvert({ s: [vol, bris] })
    useCorrections(ws).delSinistre('s', 0)
    entreTemps(ws)
    const avant = JSON.stringify(ws.data)
    markDirty.mockClear()
    useAnnulationStore().annuler()
    expect(JSON.stringify(ws.data)).toBe(avant)
    expect(markDirty).not.toHaveBeenCalled()
  })
})
