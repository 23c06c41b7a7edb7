import { describe, expect, it } from 'vitest'
import {
  ensurePeriodes,
  getImmatColor,
  getImmatGroups,
  lignesVisibles,
  normalizeEcheance,
  nouvellePeriode,
  periodesAEnregistrer,
  trierLignes,
  type ColonneTri,
  type SensTri,
} from './periodes'
import type { Periode } from '../domain/lignesSaisies'
import type { Workspace } from './workspaceTypes'

function wsDeTest(data: Record<string, unknown>): Workspace {
  return {
    id: 'ws_1', label: 'Nouveau', ref: '', dateEffet: null, motoMode: false, modeAN: false,
    saveState: 'local', data: data as Workspace['data'], lastActivated: 0,
  }
}

function p(debut: string, fin = '', extra: Partial<Periode> = {}): Periode {
  return { ...nouvellePeriode(), debut, fin, ...extra }
}

describe('ensurePeriodes', () => {
  it.each<[string, unknown, number]>([
    ['no periods', undefined, 20],
    ['periods stored as a text', 'abc', 20],
    ['an object in place of the list', { 0: {} }, 20],
    ['seven stored periods', Array.from({ length: 7 }, () => p('01/01/2020')), 20],
    ['twenty-three stored periods', Array.from({ length: 23 }, () => p('01/01/2020')), 23],
  ])('%s gives %d rows', (_cas, periodes, longueur) => {
    const ws = wsDeTest({ periodes })
    expect(ensurePeriodes(ws)).toHaveLength(longueur)
    expect(ws.data.periodes).toHaveLength(longueur)
  })

  it('keeps stored periods in place, fills missing fields and replaces entries that are not objects', () => {
    const ancienne = { type: 'moto', debut: '01/01/2020', fin: '01/01/2021', indicatif: 'AXA' }
    const ws = wsDeTest({ periodes: [ancienne, null, 'texte', [1], p('02/02/2022')] })
    const periodes = ensurePeriodes(ws)
    expect(periodes[0]).toBe(ancienne)
    expect(periodes[0]).toEqual({ ...ancienne, echeance: '', immat: '' })
    expect(periodes[1]).toEqual(nouvellePeriode())
    expect(periodes[2]).toEqual(nouvellePeriode())
    expect(periodes[3]).toEqual(nouvellePeriode())
    expect(periodes[4].debut).toBe('02/02/2022')
    expect(periodes.slice(5)).toEqual(Array.from({ length: 15 }, nouvellePeriode))
  })

  it('leaves a complete list as it is', () => {
    const liste = Array.from({ length: 20 }, () => p(''))
    const ws = wsDeTest({ periodes: liste })
    expect(ensurePeriodes(ws)).toBe(liste)
  })
})

describe('visible rows', () => {
  it.each<[boolean, number, number]>([
    [false, 20, 10],
    [true, 20, 20],
    [false, 25, 10],
    [true, 25, 25],
  ])('expanded %s with %i rows shows %i', (etendu, n, attendu) => {
    const ws = wsDeTest({ periodesExpanded: etendu, periodes: Array.from({ length: n }, () => p('')) })
    expect(lignesVisibles(ws)).toBe(attendu)
  })
})

describe('sorting', () => {
  const moisParDebut: Record<string, number> = { '01/01/2020': 12, '01/06/2019': 3, '01/03/2018': 30 }
  const mois = (r: Periode) => moisParDebut[r.debut ?? ''] ?? 0

  function trier(lignes: Periode[], colonne: ColonneTri, sens: SensTri): string[] {
    const copie = [...lignes]
    trierLignes(copie, colonne, sens, mois)
    return copie.map((l) => l.indicatif ?? '')
  }

  const vide = (nom: string, extra: Partial<Periode> = {}) => p('', '', { ...extra, indicatif: '', immat: extra.immat ?? '', echeance: extra.echeance ?? '', type: nom })
  const lignes: Periode[] = [
    p('01/01/2020', '31/12/2020', { indicatif: 'A', echeance: '15/03', immat: 'CC-333-CC', type: 'moto' }),
    { ...vide('auto'), immat: 'ZZ-999-ZZ' },
    p('', '', { indicatif: 'B', echeance: 'abc' }),
    p('01/06/2019', '', { indicatif: 'C', echeance: '01/03', immat: 'AA-111-AA' }),
    p('01/03/2018', 'illisible', { indicatif: 'D', echeance: '31/12', immat: 'BB-222-BB', type: 'moto' }),
    p('xx', '01/01/2017', { indicatif: 'E', echeance: '15/03' }),
  ]

  it.each<[ColonneTri, SensTri, string[]]>([
    ['debut', 'asc', ['D', 'C', 'A', 'B', 'E', '']],
    ['debut', 'desc', ['B', 'E', 'A', 'C', 'D', '']],
    ['fin', 'asc', ['E', 'A', 'B', 'C', 'D', '']],
    ['fin', 'desc', ['B', 'C', 'D', 'A', 'E', '']],
    ['echeance', 'asc', ['C', 'A', 'E', 'D', 'B', '']],
    ['echeance', 'desc', ['B', 'D', 'A', 'E', 'C', '']],
    ['mois', 'asc', ['B', 'E', 'C', 'A', 'D', '']],
    ['mois', 'desc', ['D', 'A', 'C', 'B', 'E', '']],
    ['type', 'asc', ['B', 'C', 'E', 'A', 'D', '']],
    ['type', 'desc', ['A', 'D', 'B', 'C', 'E', '']],
    ['immat', 'asc', ['B', 'E', 'C', 'D', 'A', '']],
  ])('on %s %s', (colonne, sens, attendu) => {
    expect(trier(lignes, colonne, sens)).toEqual(attendu)
  })

  it('counts a row with only an anniversary or a plate as empty, and keeps empty rows in their order', () => {
    const a = { ...vide('auto'), echeance: '01/01' }
    const b = { ...vide('auto'), immat: 'AA-123-BB' }
    const rangees = [a, p('01/01/2020', '', { indicatif: 'X' }), b]
    trierLignes(rangees, 'debut', 'desc', mois)
    expect(rangees).toEqual([expect.objectContaining({ indicatif: 'X' }), a, b])
  })
})

describe('normalizeEcheance', () => {
  it.each<[string | null | undefined, string]>([
    ['1/3', '01/03'],
    ['1503', '15/03'],
    ['150324', '15/03'],
    ['15032024', '15/03'],
    ['15.03.2024', '15/03'],
    ['15-3', '15/03'],
    [' 1 / 3 ', '01/03'],
    ['31/02', '31/02'],
    ['32/01', '32/01'],
    ['01/13', '01/13'],
    ['12', '12'],
    ['ab/cd', 'ab/cd'],
    ['', ''],
    ['   ', ''],
    [null, ''],
    [undefined, ''],
  ])('%j gives %j', (texte, attendu) => {
    expect(normalizeEcheance(texte)).toBe(attendu)
  })
})

describe('plate groups', () => {
  it('groups plates of rows with both dates in order of first appearance, colours in order', () => {
    const ws = wsDeTest({
      periodes: [
        p('01/01/2020', '01/01/2021', { immat: ' ab-123-cd ' }),
        p('01/01/2020', '', { immat: 'ZZ-000-ZZ' }),
        p('01/01/2021', '01/01/2022', { immat: 'ef-456-gh' }),
        p('01/01/2022', '01/01/2023', { immat: 'AB-123-CD' }),
        p('01/01/2022', '01/01/2023', { immat: '' }),
      ],
    })
    expect(getImmatGroups(ws)).toEqual([
      { immat: 'AB-123-CD', color: '#6366f1' },
      { immat: 'EF-456-GH', color: '#f59e0b' },
    ])
  })

  it('gives the ninth plate the first colour again', () => {
    expect(getImmatColor(8)).toBe(getImmatColor(0))
    expect(getImmatColor(7)).toBe('#a78bfa')
  })
})

describe('rows as saved in a dossier', () => {
  const neuve = nouvellePeriode()
  it.each<[string, unknown, unknown]>([
    ['untouched rows at the end are left out', [p('01/01/2020'), neuve, { ...neuve }], [p('01/01/2020')]],
    ['rows in the middle keep their places', [neuve, p('01/01/2020'), neuve], [neuve, p('01/01/2020')]],
    ['a moto row without dates is kept', [p('01/01/2020'), { ...neuve, type: 'moto' }], [p('01/01/2020'), { ...neuve, type: 'moto' }]],
    ['a row with only a plate is kept', [{ ...neuve, immat: 'AB-123-CD' }, neuve], [{ ...neuve, immat: 'AB-123-CD' }]],
    ['an older row without anniversary or plate counts as untouched', [p('x'), { type: 'auto', debut: '', fin: '', indicatif: '' }], [p('x')]],
    ['all untouched gives an empty list', Array.from({ length: 20 }, nouvellePeriode), []],
    ['a null entry at the end is kept as it is', [p('x'), null], [p('x'), null]],
    ['something that is not a list is left alone', 'abc', 'abc'],
  ])('%s', (_cas, periodes, attendu) => {
    expect(periodesAEnregistrer(periodes)).toEqual(attendu)
  })
})
