import { describe, expect, it } from 'vitest'
import { dayFromYMD } from '../domain/days'
import { contenuAReporter, hasAnyInput, isSafeToClose, victimeDEviction } from './contenu'
import type { Workspace } from './workspaceTypes'

const EFFET = dayFromYMD(2025, 4, 1)

function ws(champs: Partial<Workspace>): Workspace {
  return {
    id: 'ws_1', label: 'Nouveau', ref: '', dateEffet: null, motoMode: false, modeAN: false,
    saveState: 'empty', data: {}, lastActivated: 0, ...champs,
  }
}

describe('hasAnyInput', () => {
  it.each<[string, Partial<Workspace>, boolean]>([
    ['nothing', {}, false],
    ['a reference', { ref: 'AB1' }, true],
    ['a date', { dateEffet: EFFET }, true],
    ['a comment', { data: { commentaire: 'note' } }, true],
    ['a blank comment', { data: { commentaire: ' ' } }, false],
    ['an insurer', { data: { periodes: [{ indicatif: 'AXA' }] as never } }, true],
    ['corrections as a list', { data: { corrections: ['0,85'] as never } }, false],
    ['a correction set to false', { data: { corrections: { ri_ok: false } } }, true],
    ['a correction set to null', { data: { corrections: { ri_ok: null } } }, false],
  ])('%s', (_cas, champs, attendu) => {
    expect(hasAnyInput(ws(champs))).toBe(attendu)
  })
})

describe('isSafeToClose', () => {
  it.each<[string, Partial<Workspace>, boolean]>([
    ['empty', { saveState: 'empty' }, true],
    ['empty with restored content waiting', { saveState: 'empty', ref: 'AB1', _pendingData: { commentaire: 'x' } }, false],
    ['saved', { saveState: 'saved', ref: 'AB1' }, true],
    ['saved without reference', { saveState: 'saved' }, false],
    ['a new case', { saveState: 'local' }, false],
    ['unsaved', { saveState: 'dirty', ref: 'AB1' }, false],
  ])('%s', (_cas, champs, attendu) => {
    expect(isSafeToClose(ws(champs))).toBe(attendu)
  })
})

describe('contenuAReporter', () => {
  it.each<[string, Partial<Workspace>, ReturnType<typeof contenuAReporter>]>([
    ['a new case with content', { saveState: 'local', dateEffet: EFFET, data: { commentaire: 'x' } },
      { data: { commentaire: 'x' }, dateEffet: EFFET }],
    ['a new case without content', { saveState: 'local', dateEffet: EFFET }, null],
    ['an empty workspace', { saveState: 'empty' }, null],
    ['a saved dossier', { saveState: 'saved', ref: 'AB1', data: { commentaire: 'x' } }, null],
  ])('%s', (_cas, champs, attendu) => {
    expect(contenuAReporter(ws(champs))).toEqual(attendu)
  })

  it('copies the content, so later edits do not reach it', () => {
    const workspace = ws({ saveState: 'local', data: { commentaire: 'x' } })
    const report = contenuAReporter(workspace)
    workspace.data.commentaire = 'y'
    expect(report?.data.commentaire).toBe('x')
  })
})

describe('victimeDEviction', () => {
  // Tabs given as [id, state, reference, last activation]; ws_A is the active one.
  function onglets(lignes: [string, Workspace['saveState'], string, number][]): Workspace[] {
    return lignes.map(([id, saveState, ref, lastActivated]) => ws({ id, saveState, ref, lastActivated }))
  }

  it.each<[string, Parameters<typeof onglets>[0], string | null]>([
    ['an empty one before an older saved one', [['ws_1', 'saved', 'AB1', 1], ['ws_2', 'empty', '', 5]], 'ws_2'],
    ['a saved one before an older unsaved one', [['ws_1', 'dirty', 'AB1', 1], ['ws_2', 'saved', 'AB2', 5]], 'ws_2'],
    ['an unsaved dossier when nothing else can go', [['ws_1', 'local', '', 1], ['ws_2', 'error', 'AB2', 5]], 'ws_2'],
    ['the least recently activated among equals', [['ws_1', 'saved', 'AB1', 9], ['ws_2', 'saved', 'AB2', 3]], 'ws_2'],
    ['the first in tab order among equally old', [['ws_1', 'saved', 'AB1', 3], ['ws_2', 'saved', 'AB2', 3]], 'ws_1'],
    ['never the active one', [['ws_A', 'empty', '', 0], ['ws_1', 'saved', 'AB1', 9]], 'ws_1'],
    ['none when the others are new cases or loading', [['ws_1', 'local', '', 1], ['ws_2', 'loading', 'AB2', 2]], null],
  ])('%s', (_cas, lignes, attendu) => {
    expect(victimeDEviction(onglets(lignes), 'ws_A')?.id ?? null).toBe(attendu)
  })
})
