import fc from 'fast-check'
import { describe, expect, it } from 'vitest'
import { lignesDuTexte, MAX_LIGNES } from './lignes'
import { lireReleve, lireReleveSansGarde } from './lireReleve'
import { estVide, type PropositionReleve, valeursLues } from './proposition'

const LETTRE = `Assurances du Lac
Lyon, le 12 mai 2026
Objet : relevé d'information
Nous certifions que M. Jean DUPONT, né le 12/03/1980, titulaire du permis B depuis le 15/06/1999,
a été assuré chez nous du 01/04/2019 au 31/03/2024 pour le véhicule Renault Clio immatriculé AB-123-CD.
Le contrat a été résilié le 31/03/2024 pour non-paiement des cotisations.
Son coefficient de réduction-majoration à la dernière échéance (01/04/2023) est de 0,68.
Sinistres déclarés au cours des cinq dernières années :
- Sinistre du 12/03/2021 : collision, responsable à 50 %
- Sinistre du 02/11/2022 : bris de glace, non responsable
`

function valeurs(p: PropositionReleve): Record<string, unknown> {
  return Object.fromEntries(valeursLues(p).map(([k, v]) => [k, v.valeur]))
}

describe('reading an RI', () => {
  it('reads a letter, each value from its line', () => {
    const p = lireReleve(LETTRE)
    expect(valeurs(p)).toMatchObject({
      dateArretee: '12/05/2026',
      'periodes.0.debut': '01/04/2019',
      'periodes.0.fin': '31/03/2024',
      'periodes.0.resiliation': '31/03/2024',
      'periodes.0.motif': 'non-paiement',
      'periodes.0.immat': 'AB-123-CD',
      'periodes.0.echeance': '01/04',
      'coefficient.valeur': '0.68',
      'coefficient.date': '01/04/2023',
      'sinistres.0.date': '12/03/2021',
      'sinistres.0.type': 'Matériel',
      'sinistres.0.resp': '50%',
      'sinistres.1.type': 'Bris de glace',
      'sinistres.1.resp': '0%',
    })
    expect(p.coefficient?.valeur.source).toEqual({ ligne: 7, texte: LETTRE.split('\n')[6] })
    expect(p.assureur).toMatchObject({ valeur: 'Assurances du Lac', incertain: 'nom lu dans l’en-tête' })
  })

  it('marks a field given two different values and keeps both', () => {
    const p = lireReleve('Coefficient bonus-malus : 0,68\nCRM au 01/04/2025 : 0,72')
    expect(p.coefficient?.valeur).toMatchObject({ valeur: '0.68', incertain: 'plusieurs valeurs dans le relevé', autres: ['0.72'] })
  })

  it('marks a date whose century it guessed', () => {
    const p = lireReleve('Souscripteur\nNom : MARTIN\nDate de naissance : 04/07/85')
    expect(p.souscripteur.naissance).toMatchObject({ valeur: '04/07/1985', incertain: 'année écrite sur deux chiffres (04/07/85)' })
  })

  it('reads "en cours" as a running contract', () => {
    const p = lireReleve('Date d’effet : 01/09/2022\nDate de souscription : 01/09/2022\nContrat en cours')
    expect(p.periodes).toHaveLength(1)
    expect(p.periodes[0].fin).toMatchObject({ valeur: null, source: { ligne: 3 } })
  })

  it.each([
    ['', 'empty text'],
    ['Facture n° 2026-118\nMontant TTC : 1 250,00 €\nMerci de votre confiance', 'an invoice'],
    [42, 'not a text'],
    [null, 'nothing'],
  ])('%s gives an empty proposal (%s)', (texte: unknown, _quoi: string) => {
    expect(estVide(lireReleve(texte))).toBe(true)
  })
})

// Texts to mutate: lines of an RI cut, doubled, shuffled, reversed and salted with noise.
const ligneRI = fc.constantFrom(...LETTRE.split('\n'), 'Date\tNature\tResponsabilité', '12/03/2021\tMatériel\t100 %', 'F. Sinistres / Claims', 'Néant')
const bruit = fc.string({ unit: fc.constantFrom(...'0123456789/.-:%, \tAaÉéBbCcDdLlMmNnRrSsVvé|()\n'), maxLength: 200 })
const texteMute = fc
  .array(fc.oneof(ligneRI, bruit, ligneRI.map((l) => [...l].reverse().join('')), ligneRI.map((l) => l.toUpperCase())), { maxLength: 40 })
  .map((l) => l.join('\n'))

function tracee(texte: string, p: PropositionReleve): string[] {
  const { lignes } = lignesDuTexte(texte)
  return valeursLues(p)
    .filter(([, v]) => lignes[v.source.ligne - 1] !== v.source.texte)
    .map(([k]) => k)
}

describe('any text', () => {
  it('never throws, and every value is traced to a line read', () => {
    fc.assert(
      fc.property(fc.oneof(fc.string({ maxLength: 2000 }), texteMute), (texte) => {
        expect(tracee(texte, lireReleveSansGarde(texte))).toEqual([])
      }),
      { numRuns: 400 },
    )
  })

  it.each([
    ['5 MB of one RI repeated', LETTRE.repeat(Math.ceil(5_000_000 / LETTRE.length))],
    ['an RI all on one line', LETTRE.replace(/\n/g, '   ').repeat(20)],
    ['one line of 2 MB', '01/04/2019 '.repeat(200_000)],
    ['digits and slashes only', '1/'.repeat(300_000)],
    ['the RI reversed', [...LETTRE].reverse().join('').repeat(500)],
  ])('ends quickly and within its bounds: %s', (_, texte) => {
    const debut = performance.now()
    const p = lireReleveSansGarde(texte)
    expect(performance.now() - debut).toBeLessThan(1500)
    expect(tracee(texte, p)).toEqual([])
    expect(lignesDuTexte(texte).lignes.length).toBeLessThanOrEqual(MAX_LIGNES)
  })

  it('says when the text was cut', () => {
    expect(lireReleve(LETTRE.repeat(2000)).tronque).toBe(true)
    expect(lireReleve(LETTRE).tronque).toBe(false)
  })

  it('still reads an RI copied all on one line', () => {
    const p = lireReleve(LETTRE.replace(/\n/g, ' '))
    expect(p.coefficient?.valeur.valeur).toBe('0.68')
    expect(p.sinistres.length).toBeGreaterThan(0)
  })
})
