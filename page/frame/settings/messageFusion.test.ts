import { beforeEach, describe, expect, it } from 'vitest'
import { fusionnerContrats } from '../../stores/contratsFusion'
import { stockage } from '../../test/setup'
import { planter } from '../../test/stockageDeTest'
import { messageFusion } from './messageFusion'

// The merge of an archive tells how many dossiers were added, and names each one that was not,
// with why: stored already, open in a tab, meeting another of the file in one normal form, or
// without reference.

const CLE = (ref: string) => `talvera_portable_contrat_v2:${ref}`
const record = (ref: string) => ({ user_id: 'local', ref, data: { commentaire: ref }, version: 0, updated_at: 'x' })

beforeEach(() => {
  planter(stockage, { [CLE('DEJA')]: JSON.stringify(record('DEJA')) })
})

describe('the message after adding the dossiers of an archive', () => {
  it('counts and names the four of 27 that meet another in one normal form or have no reference', async () => {
    const refs = Array.from({ length: 22 }, (_, i) => `AB${100 + i}`)
    const texte = `{${[...refs, 'casse', 'CASSE', ' AB100 ', '', '  ']
      .map((ref) => `${JSON.stringify(ref)}:${JSON.stringify(record(ref))}`)
      .join(',')}}`
    const contrats = JSON.parse(texte) as Record<string, unknown>
    expect(Object.keys(contrats)).toHaveLength(27)
    const issue = await fusionnerContrats(contrats)
    if (!issue.ok) throw new Error('refused')
    expect(issue.ajoutes).toHaveLength(23)
    expect(stockage.items.get(CLE('CASSE'))).toBe(JSON.stringify(record('CASSE')))
    expect(messageFusion(issue)).toEqual({
      complet: false,
      texte:
        '23 dossier(s) ajouté(s), 4 non ajouté(s). 2 en double dans le fichier : « casse » (même référence que « CASSE »), ' +
        '«  AB100  » (même référence que « AB100 »). 2 sans référence : «  », «    ».',
    })
  })

  it.each([
    [{ ajoutes: ['A'], conserves: [], ouverts: [], doublons: [], sansReference: [] }, { complet: true, texte: '1 dossier(s) ajouté(s)' }],
    [
      { ajoutes: [], conserves: ['DEJA'], ouverts: ['OUV'], doublons: [], sansReference: [] },
      {
        complet: false,
        texte:
          '0 dossier(s) ajouté(s), 2 non ajouté(s). 1 déjà présent(s), conservé(s) : DEJA. ' +
          '1 ouvert(s) dans un onglet, fermez-le(s) puis recommencez : OUV.',
      },
    ],
  ])('%#', (issue, attendu) => {
    expect(messageFusion({ ok: true, ...issue })).toEqual(attendu)
  })

  it('adds a member "__proto__" of the file as the dossier __PROTO__', async () => {
    const contrats = JSON.parse(`{"__proto__":${JSON.stringify(record('p'))}}`) as Record<string, unknown>
    const issue = await fusionnerContrats(contrats)
    expect(issue).toMatchObject({ ok: true, ajoutes: ['__PROTO__'] })
    expect(stockage.items.get(CLE('__PROTO__'))).toBe(JSON.stringify(record('p')))
  })
})
