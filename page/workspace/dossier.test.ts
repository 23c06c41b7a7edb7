import { describe, expect, it } from 'vitest'
import { dayFromYMD, dayToIso } from '../domain/days'
import { dossierAEnregistrer, dossierLu } from './dossier'
import type { Workspace } from './workspaceTypes'

const EFFET = dayFromYMD(2025, 4, 1)
const LIGNE_NEUVE = { type: 'auto', debut: '', fin: '', indicatif: '', echeance: '', immat: '' }
const LIGNE = { ...LIGNE_NEUVE, debut: '01/01/2020', fin: '01/01/2021' }
// A row stored by hand: a date as a number, no type, and a member of its own (kept as stored).
const LIGNE_A_SA_FACON = { ...LIGNE_NEUVE, type: '', debut: '20200101', fin: '01/01/2021', note: 'x' }

function ws(champs: Partial<Workspace>): Workspace {
  return {
    id: 'ws_1', label: 'Nouveau', ref: 'AB123', dateEffet: null, motoMode: false, modeAN: false,
    saveState: 'dirty', data: {}, lastActivated: 0, ...champs,
  }
}

describe('dossierAEnregistrer', () => {
  it.each<[string, Partial<Workspace>, Record<string, unknown>]>([
    ['no date, no content', {}, { dateEffet: null, motoMode: false }],
    ['a date and moto mode', { dateEffet: EFFET, motoMode: true }, { dateEffet: dayToIso(EFFET), motoMode: true }],
    ['a comment', { data: { commentaire: 'note' } }, { dateEffet: null, motoMode: false, commentaire: 'note' }],
    ['rows typed then untouched rows', { data: { periodes: [LIGNE, LIGNE_NEUVE, LIGNE_NEUVE] } },
      { dateEffet: null, motoMode: false, periodes: [LIGNE] }],
    ['an untouched row between typed ones', { data: { periodes: [LIGNE, LIGNE_NEUVE, LIGNE] } },
      { dateEffet: null, motoMode: false, periodes: [LIGNE, LIGNE_NEUVE, LIGNE] }],
    ['only untouched rows', { data: { periodes: [LIGNE_NEUVE] } }, { dateEffet: null, motoMode: false, periodes: [] }],
  ])('%s', (_cas, champs, attendu) => {
    const ecrit = dossierAEnregistrer(ws(champs))
    expect(ecrit).toEqual(attendu)
    expect(Object.keys(ecrit).slice(0, 2)).toEqual(['dateEffet', 'motoMode'])
  })

  it('leaves the workspace rows as they are', () => {
    const workspace = ws({ data: { periodes: [LIGNE, LIGNE_NEUVE] } })
    dossierAEnregistrer(workspace)
    expect(workspace.data.periodes).toHaveLength(2)
  })
})

describe('dossierLu', () => {
  it.each<[string, unknown, ReturnType<typeof dossierLu>]>([
    ['a written dossier', { dateEffet: dayToIso(EFFET), motoMode: true, commentaire: 'note' },
      { dateEffet: EFFET, motoMode: true, data: { commentaire: 'note' } }],
    ['no date', { dateEffet: null, motoMode: false }, { dateEffet: null, motoMode: false, data: {} }],
    ['a date that is not a text', { dateEffet: 20250401 }, { dateEffet: null, motoMode: false, data: {} }],
    ['moto mode as a text', { motoMode: 'true' }, { dateEffet: null, motoMode: false, data: {} }],
    ['a list', [1, 2], { dateEffet: null, motoMode: false, data: {} }],
    ['a text', 'dossier', { dateEffet: null, motoMode: false, data: {} }],
    ['nothing', null, { dateEffet: null, motoMode: false, data: {} }],
    ['period rows of any shape, in normal form and in their places', { periodes: [null, { debut: 20200101, fin: '01/01/2021', note: 'x' }] },
      { dateEffet: null, motoMode: false, data: { periodes: [LIGNE_NEUVE, LIGNE_A_SA_FACON] } }],
    ['periods that are no list', { periodes: 'abc' }, { dateEffet: null, motoMode: false, data: { periodes: [] } }],
  ])('%s', (_cas, stocke, attendu) => {
    expect(dossierLu(stocke)).toEqual(attendu)
  })

  it('reads back what was written', () => {
    const workspace = ws({ dateEffet: EFFET, data: { commentaire: 'note', periodes: [LIGNE] } })
    expect(dossierLu(JSON.parse(JSON.stringify(dossierAEnregistrer(workspace))))).toEqual({
      dateEffet: EFFET,
      motoMode: false,
      data: { commentaire: 'note', periodes: [LIGNE] },
    })
  })
})
