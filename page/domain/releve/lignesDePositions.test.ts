import { describe, expect, it } from 'vitest'
import { lignesDePage, type Morceau } from './lignesDePositions'

// A piece of 10-point text: about 5 units a character.
const m = (texte: string, x: number, y: number): Morceau => ({ texte, x, y, largeur: texte.length * 5, hauteur: 10 })

describe('lines rebuilt from positions', () => {
  it.each<[string, Morceau[], string[]]>([
    ['pieces of one baseline, in x order, with a tab at a wide gap', [m('DUPONT', 300, 700), m('Nom', 50, 700), m(':', 68, 700)], ['Nom :\tDUPONT']],
    ['a piece split inside a word joins without a space', [m('Imma', 50, 700), m('triculation', 70, 700)], ['Immatriculation']],
    [
      'a table row whose cells sit at two heights is one line',
      [m('Matériel / Material', 150, 706), m('08/02/2021', 50, 700), m('50 %', 300, 700), m('damage', 150, 694)],
      ['08/02/2021\tMatériel / Material damage\t50 %'],
    ],
    [
      'the next row of a table stays its own line',
      [m('Assuré', 50, 700), m('M. Théo LAMBERT', 250, 700), m('Né le', 50, 686), m('13/03/1999', 250, 686)],
      ['Assuré\tM. Théo LAMBERT', 'Né le\t13/03/1999'],
    ],
    [
      'a wrapped paragraph is one line',
      [m('Nous certifions que M. Jean DUPONT, né le 12/03/1980, titulaire du', 50, 700), m('permis B depuis le 15/06/1999.', 50, 686), m('Fin.', 50, 640)],
      ['Nous certifions que M. Jean DUPONT, né le 12/03/1980, titulaire du permis B depuis le 15/06/1999.', 'Fin.'],
    ],
    [
      'two columns of label : value pairs read column after column',
      [
        m('Souscripteur', 50, 720), m('Véhicule', 320, 720),
        m('Nom : MOREAU', 50, 700), m('Immatriculation : HB-903-QA', 320, 700),
        m('Prénom : Élodie', 50, 686), m('Modèle : Peugeot 2008', 320, 686),
        m('Née le : 11/09/1990', 50, 672), m("Date d'effet : 10/10/2019", 320, 672),
      ],
      ['Souscripteur', 'Nom : MOREAU', 'Prénom : Élodie', 'Née le : 11/09/1990', 'Véhicule', 'Immatriculation : HB-903-QA', 'Modèle : Peugeot 2008', "Date d'effet : 10/10/2019"],
    ],
  ])('%s', (_, morceaux, attendu) => {
    expect(lignesDePage(morceaux)).toEqual(attendu)
  })

  it('skips pieces that are blank or not placed', () => {
    expect(lignesDePage([m('  ', 0, 0), { ...m('x', 0, 0), x: Number.NaN }, m('Nom', 50, 700)])).toEqual(['Nom'])
  })
})
