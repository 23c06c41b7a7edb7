import { describe, expect, it } from 'vitest'
import { filtrerDossiers } from './rechercheDossiers'
import { resumeDossier } from './resumeDossier'

const record = (data: unknown, updated_at = '2025-03-01T10:00:00.000Z') =>
  JSON.stringify({ user_id: 'local', ref: 'X', data, version: 0, updated_at })

const DOSSIER = record({
  dateEffet: '2025-03-31T22:00:00.000Z',
  motoMode: false,
  commentaire: 'Client  fidèle,\nrappeler en mai',
  corrections: { immatriculation: 'ab-123-cd', nom_souscripteur: 'Élodie Müller', nom_cg: 'SARL Dupré' },
  periodes: [{ immat: 'EF-456-GH' }, { immat: 'ab-123-cd' }, { immat: '' }, 'pas une période'],
})

describe('resumeDossier', () => {
  it('takes the columns of a stored dossier, plates without repeats', () => {
    const r = resumeDossier('810MIA1', DOSSIER)
    expect(r).toMatchObject({
      ref: '810MIA1',
      abime: false,
      plaques: ['AB-123-CD', 'EF-456-GH'],
      nomConducteur: 'Élodie Müller',
      nomCarteGrise: 'SARL Dupré',
      modifieLe: '2025-03-01T10:00:00.000Z',
      commentaire: 'Client fidèle, rappeler en mai',
      plaquesCompactes: ['AB123CD', 'EF456GH'],
    })
    expect(r.dateEffet).toMatch(/^\d\d\/\d\d\/2025$/)
    expect(r.taille).toBe('talvera_portable_contrat_v2:810MIA1'.length + DOSSIER.length)
  })

  it.each([
    ['text that does not parse', '{"data": '],
    ['a list', '[1,2]'],
    ['a record without data object', JSON.stringify({ ref: 'X', data: 'abc' })],
    ['null', 'null'],
  ])('marks %s damaged, keeping its reference', (_cas, texte) => {
    const r = resumeDossier('ABIME1', texte)
    expect(r).toMatchObject({ ref: 'ABIME1', abime: true, plaques: [], modifieLe: '' })
    expect(filtrerDossiers([r], 'abime1')).toEqual([r])
  })

  it('reads members of any kind without failing', () => {
    const texte = record({ corrections: { immatriculation: 12, nom_souscripteur: { a: 1 } }, periodes: 'x', commentaire: 5 })
    const r = resumeDossier('R', texte)
    expect(r).toMatchObject({ abime: false, plaques: ['12'], nomConducteur: '', commentaire: '5' })
  })

  it('cuts a long comment to its start', () => {
    const r = resumeDossier('R', record({ commentaire: 'a'.repeat(300) }))
    expect(r.commentaire).toBe(`${'a'.repeat(80)}…`)
  })
})

describe('filtrerDossiers', () => {
  const tous = [
    resumeDossier('810MIA1', DOSSIER),
    resumeDossier('AURMA22', record({ corrections: { nom_souscripteur: 'Jean Martin' }, periodes: [{ immat: 'XY-999-ZZ' }] })),
  ]
  const refs = (requete: string) => filtrerDossiers(tous, requete).map((r) => r.ref)

  it.each([
    ['', ['810MIA1', 'AURMA22']],
    ['810mia', ['810MIA1']],
    ['AB-123-CD', ['810MIA1']],
    ['ab123cd', ['810MIA1']],
    ['Ab-123', ['810MIA1']],
    ['123CD', ['810MIA1']],
    ['xy999zz', ['AURMA22']],
    ['elodie', ['810MIA1']],
    ['MULLER dupre', ['810MIA1']],
    ['rappeler   MAI', ['810MIA1']],
    ['martin', ['AURMA22']],
    ['martin 810', []],
    ['inconnu', []],
  ])('%j finds %j', (requete, attendus) => {
    expect(refs(requete)).toEqual(attendus)
  })
})
