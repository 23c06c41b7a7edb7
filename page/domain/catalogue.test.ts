import { describe, expect, it } from 'vitest'
import {
  compagniesAplaties,
  labelBien,
  PRODUITS_DEFAUT,
  produitsEffectifs,
  resolveCompagnie,
  resolveProduit,
} from './catalogue'

describe('resolveProduit over the built-in table', () => {
  const produits = produitsEffectifs({})

  it.each([
    ['810MIA00123', 'CMAM_RS'],
    ['  810mia00123 ', 'CMAM_RS'],
    ['MRHMAC42', 'CMAM_MRH'],
    ['MRHMA42', 'EQUITE_MRH'],
    ['AURMA1', 'EQUITE_RA'],
    ['AURAMA1', 'ALLIANZ_RA'],
    ['816MIA9', 'CMAM_RA'],
    ['motall7', 'ALLIANZ_MOTO'],
  ])('%j resolves to %s', (ref, code) => {
    expect(resolveProduit(produits, ref)?.code).toBe(code)
  })

  it.each(['XYZ123', '', '   ', null, undefined, '810MI'])('%j resolves to none', (ref) => {
    expect(resolveProduit(produits, ref)).toBeNull()
    expect(resolveCompagnie(produits, ref)).toBe('')
  })

  it('names the product label, not the insurer code', () => {
    expect(resolveCompagnie(produits, '810MIA00123')).toBe('CMAM RS')
    expect(resolveCompagnie(produits, 'AUAZMA5')).toBe('Lorvane (Allianz)')
  })

  it('keeps the first product of two equally long matching prefixes', () => {
    const tied = [
      { code: 'A', label: 'Premier', compagnie: '', bien: '', prefixes: ['AB'] },
      { code: 'B', label: 'Second', compagnie: '', bien: '', prefixes: ['AB', 'A'] },
    ]
    expect(resolveProduit(tied, 'ABC')?.code).toBe('A')
  })
})

describe('produitsEffectifs', () => {
  it('is the built-in table without configuration, as a copy', () => {
    for (const config of [{}, null, undefined, 'x', { produits: [] }, { produits: 'x', compagnies: {} }]) {
      expect(produitsEffectifs(config)).toEqual(PRODUITS_DEFAUT)
    }
    const copy = produitsEffectifs({})
    copy[0].prefixes.push('ZZZ')
    expect(PRODUITS_DEFAUT[0].prefixes).toEqual(['810MIA'])
  })

  it('reads configured products, trimming and capitalising their prefixes', () => {
    const produits = produitsEffectifs({
      produits: [
        { code: ' P1 ', label: ' Mon produit ', compagnie: 'X', bien: 'AUTO', prefixes: [' ab1 ', '', 42, '  '] },
        { code: 'P2', prefixes: 'AB' },
        { code: '   ', label: 'sans code', prefixes: ['ZZ'] },
        { label: 'sans code', prefixes: ['ZZ'] },
        null,
        ['P3'],
      ],
      compagnies: [{ prefix: 'ignored', label: 'ignored' }],
    })
    expect(produits).toEqual([
      { code: 'P1', label: 'Mon produit', compagnie: 'X', bien: 'AUTO', prefixes: ['AB1', '42'] },
      { code: 'P2', label: '', compagnie: '', bien: '', prefixes: [] },
    ])
  })

  it('gives an empty catalogue when every configured product lacks a code', () => {
    const produits = produitsEffectifs({ produits: [{ label: 'x', prefixes: ['810MIA'] }, { code: '' }] })
    expect(produits).toEqual([])
    expect(resolveProduit(produits, '810MIA00123')).toBeNull()
  })

  it.each([[[]], [null], ['x']])('reads the older flat form when produits is %j', (produits) => {
    expect(produitsEffectifs({ produits, compagnies: [{ prefix: 'zz9', label: 'Autre' }] })).toEqual([
      { code: 'AUTRE', label: 'Autre', compagnie: '', bien: '', prefixes: ['ZZ9'] },
    ])
  })

  it('reads the older flat form', () => {
    const produits = produitsEffectifs({
      compagnies: [
        { prefix: '810mia', label: 'cmam rs' },
        { prefix: '811MIA', label: 'CMAM RS' },
        { prefix: ' 810MIA ', label: 'CMAM RS' },
        { prefix: 'ZZ1', label: 'Mon Produit 2' },
        { prefix: 'ZZ2', label: '' },
        { prefix: '', label: 'vide' },
        { prefix: 'ZZ3', label: 'Éco (test)' },
      ],
    })
    expect(produits).toEqual([
      { code: 'CMAM_RS', label: 'cmam rs', compagnie: 'CMAM', bien: 'AUTO', prefixes: ['810MIA', '811MIA'] },
      { code: 'MON_PRODUIT_2', label: 'Mon Produit 2', compagnie: '', bien: '', prefixes: ['ZZ1'] },
      { code: 'ZZ2', label: '', compagnie: '', bien: '', prefixes: ['ZZ2'] },
      { code: '_CO_TEST_', label: 'Éco (test)', compagnie: '', bien: '', prefixes: ['ZZ3'] },
    ])
  })
})

describe('compagniesAplaties', () => {
  it('lists every prefix with its product label in order', () => {
    const flat = compagniesAplaties(produitsEffectifs({}))
    expect(flat.slice(0, 4)).toEqual([
      { prefix: '810MIA', label: 'CMAM RS' },
      { prefix: '813MIA', label: 'Lorvane (CMAM)' },
      { prefix: '814MIA', label: 'CMAM RA' },
      { prefix: '816MIA', label: 'CMAM RA' },
    ])
    expect(flat).toHaveLength(13)
  })
})

describe('labelBien', () => {
  it.each([
    ['MOTO', 'Moto'],
    ['VSP', 'VSP'],
    ['moto', 'moto'],
    ['XX', 'XX'],
    ['', ''],
    [null, ''],
    [undefined, ''],
  ])('%j gives %j', (code, expected) => {
    expect(labelBien(code)).toBe(expected)
  })
})
