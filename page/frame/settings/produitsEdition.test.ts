import { describe, expect, it } from 'vitest'
import { PRODUITS_DEFAUT } from '../../domain/catalogue'
import {
  codeDepuisLibelle,
  compagniesSuggerees,
  lignesDepuisProduits,
  ligneVide,
  prefixesDepuisTexte,
  produitsDepuisLignes,
  type LigneProduit,
} from './produitsEdition'

describe('product rows', () => {
  it.each([
    ['Auto Sécurité +', 'AUTO_SECURITE'],
    ['  Éco-Conduite (2024)  ', 'ECO_CONDUITE_2024'],
    ['__Moto__', 'MOTO'],
    ["L'Équité Jeunes", 'L_EQUITE_JEUNES'],
    ['Ça roule!!', 'CA_ROULE'],
    ['+++', ''],
  ])('derives the code of %j as %j', (libelle, code) => {
    expect(codeDepuisLibelle(libelle)).toBe(code)
  })

  it.each([
    ['814mia, 816mia', ['814MIA', '816MIA']],
    [' 814mia ,, ,816MIA,', ['814MIA', '816MIA']],
    ['', []],
    ['810', ['810']],
  ])('reads the prefixes field %j', (texte, prefixes) => {
    expect(prefixesDepuisTexte(texte)).toEqual(prefixes)
  })

  it('copies each product with its prefix list and the field text, without sharing the list', () => {
    const lignes = lignesDepuisProduits(PRODUITS_DEFAUT)
    const ra = lignes.find((l) => l.code === 'CMAM_RA')!
    expect(ra.prefixesTexte).toBe('814MIA, 816MIA')
    ra.prefixes.push('X')
    expect(PRODUITS_DEFAUT.find((p) => p.code === 'CMAM_RA')!.prefixes).toEqual(['814MIA', '816MIA'])
  })

  it('turns rows into products: code kept or derived, texts trimmed and upper-cased, incomplete rows dropped', () => {
    const lignes: LigneProduit[] = [
      { code: 'CMAM_RS', label: ' CMAM RS ', compagnie: ' cmam ', bien: 'auto', prefixes: ['810mia', ' '], prefixesTexte: '' },
      { ...ligneVide(), label: 'Auto Sécurité +', compagnie: 'équité', prefixes: ['AS1'] },
      { ...ligneVide(), label: '   ' },
      { ...ligneVide(), label: '***' },
      ligneVide(),
    ]
    expect(produitsDepuisLignes(lignes)).toEqual([
      { code: 'CMAM_RS', label: 'CMAM RS', compagnie: 'CMAM', bien: 'AUTO', prefixes: ['810MIA'] },
      { code: 'AUTO_SECURITE', label: 'Auto Sécurité +', compagnie: 'ÉQUITÉ', bien: 'AUTO', prefixes: ['AS1'] },
    ])
  })

  it('suggests the known insurers, then those typed in the rows, once each', () => {
    const lignes = [
      { ...ligneVide(), compagnie: 'MAAF' },
      { ...ligneVide(), compagnie: 'CMAM' },
      { ...ligneVide(), compagnie: '  ' },
      { ...ligneVide(), compagnie: 'MAAF ' },
    ]
    expect(compagniesSuggerees(lignes)).toEqual(['CMAM', 'ALLIANZ', 'EQUITE', 'MAAF'])
  })
})
