import { describe, expect, it } from 'vitest'
import { workspaceRestaure } from './workspaceList'

// Entries of a workspace list read back from a backup, whose references may have been typed by
// hand: each reference in normal form, and unsaved content never sent to another dossier.

const SAISIE = { commentaire: 'tapé sous « casse »' }

describe('a workspace list entry read back', () => {
  it.each([
    ['a reference in normal form', { id: 'ws_1', ref: 'CASSE' }, 'CASSE', 'empty', null, {}],
    ['a reference to put in normal form', { id: 'ws_1', ref: ' casse ' }, 'CASSE', 'empty', null, {}],
    ['unsaved content under its reference', { id: 'ws_1', ref: 'CASSE', pendingData: SAISIE }, 'CASSE', 'empty', SAISIE, {}],
    // Filed under "CASSE" it would replace that dossier; "casse"'s own is stored as CASSE-DOUBLON-2.
    ['unsaved content under a reference not in normal form', { id: 'ws_1', ref: 'casse', pendingData: SAISIE }, '', 'local', null, SAISIE],
    ['a new case', { id: 'ws_1', ref: '', localData: SAISIE }, '', 'local', null, SAISIE],
  ])('%s', (_cas, entree, ref, etat, enAttente, data) => {
    const ws = workspaceRestaure(entree)
    expect(ws.ref).toBe(ref)
    expect(ws.saveState).toBe(etat)
    expect(ws._pendingData).toEqual(enAttente)
    expect({ ...ws.data, validationHidden: undefined }).toEqual({ ...data, validationHidden: undefined })
  })
})
