import { describe, expect, it } from 'vitest'
import { dayFromYMD } from './days'
import {
  deuxDecimales,
  esc,
  formatDateFR,
  formatDateShort,
  nombreEnTete,
  normalizeCRM,
  normalizePlaque,
  parseBonusMalus,
  parseDateFR,
} from './formats'

describe('parseDateFR', () => {
  it.each([
    ['010224', [2024, 2, 1]],
    ['01022024', [2024, 2, 1]],
    ['1/2/24', [2024, 2, 1]],
    ['01-02.2024', [2024, 2, 1]],
    ['01 02 2024', [2024, 2, 1]],
    ['  05/03/2024 ', [2024, 3, 5]],
    ['010299', [2099, 2, 1]],
    ['29/02/2024', [2024, 2, 29]],
    ['31/12/2100', [2100, 12, 31]],
    ['01/01/1900', [1900, 1, 1]],
    ['+1/2/2024', [2024, 2, 1]],
    ['1/2/2024x', [2024, 2, 1]],
    ['1\u00a0/\t2/2024', [2024, 2, 1]],
  ])('reads %j', (text, [y, m, d]) => {
    expect(parseDateFR(text)).toBe(dayFromYMD(y, m, d))
  })

  it.each([
    '01/02/1899',
    '01/02/2101',
    '2024-02-01',
    '31/04/2024',
    '29/02/2023',
    '30/02/2024',
    '01/13/2024',
    '00/01/2024',
    '1/2/2024/5',
    '01..02.2024',
    '1/2',
    '1//2024',
    '12345',
    '1224',
    'x1/2/2024',
    '-1/2/2024',
    '1/2/4x',
    '',
    '   ',
  ])('gives nothing for %j', (text) => {
    expect(parseDateFR(text)).toBeNull()
  })

  it('gives nothing for nothing', () => {
    expect(parseDateFR(null)).toBeNull()
    expect(parseDateFR(undefined)).toBeNull()
  })
})

describe('formatDateFR and formatDateShort', () => {
  it('write the canonical and short texts', () => {
    expect(formatDateFR(dayFromYMD(2024, 3, 5))).toBe('05/03/2024')
    expect(formatDateShort(dayFromYMD(2024, 3, 5))).toBe('05/03/24')
    expect(formatDateFR(dayFromYMD(1905, 11, 30))).toBe('30/11/1905')
    expect(formatDateShort(dayFromYMD(2100, 1, 9))).toBe('09/01/00')
  })

  it('write nothing as the empty text', () => {
    expect(formatDateFR(null)).toBe('')
    expect(formatDateFR(undefined)).toBe('')
  })
})

describe('normalizePlaque', () => {
  it.each([
    ['ab 123 cd', 'AB-123-CD'],
    ['AB-123-CD', 'AB-123-CD'],
    ['ab123cd', 'AB-123-CD'],
    ['  a-b1-2 3cd ', 'AB-123-CD'],
    ['AB-1234-CD', 'AB-1234-CD'],
    [' ab-1234-cd ', ' ab-1234-cd '],
    ['   ', '   '],
    ['', ''],
    ['ÀB-123-CD', 'ÀB-123-CD'],
  ])('%j gives %j', (text, expected) => {
    expect(normalizePlaque(text)).toBe(expected)
  })
})

describe('normalizeCRM', () => {
  it.each([
    ['0,85', '0.85'],
    ['85', '0.85'],
    ['1,2', '1.20'],
    ['1', '0.01'],
    ['0', '0.00'],
    ['85%', '0.85'],
    ['100', '1.00'],
    ['350', '3.50'],
    [' 0.5 ', '0.50'],
    ['1,2,3', '1.20'],
    ['0.125', '0.13'],
    ['0.005', '0.01'],
    ['1.005', '1.00'],
    ['-0.001', '0.00'],
    ['abc', 'abc'],
    [' abc ', ' abc '],
    ['   ', ''],
    ['', ''],
  ])('%j gives %j', (text, expected) => {
    expect(normalizeCRM(text)).toBe(expected)
  })
})

describe('parseBonusMalus', () => {
  it.each([
    ['50 % depuis 3 ans', '0.47'],
    ['50% depuis moins d\'un an', '0.50'],
    ['50% DEPUIS MOINS d\'un an', '0.50'],
    ['95 % depuis 2 ans', '0.95'],
    ['bonus 50%', '0.50'],
    ['CRM 0,76', '0.76'],
    ['76 %', '0.76'],
    ['0,85', '0.85'],
    ['85', '0.85'],
    ['inconnu', 'inconnu'],
    ['', ''],
    // a year at the floor lowers the text by 0.01, never below 0.00
    ['50 % depuis 13 ans', '0.37'],
    ['50 % depuis 49 ans', '0.01'],
    ['50 % depuis 50 ans', '0.00'],
    ['50 % depuis 60 ans', '0.00'],
  ])('%j gives %j', (text, expected) => {
    expect(parseBonusMalus(text)).toBe(expected)
  })

  it('gives the empty text for nothing', () => {
    expect(parseBonusMalus(null)).toBe('')
    expect(parseBonusMalus(undefined)).toBe('')
  })
})

describe('esc', () => {
  it('escapes the HTML special characters once', () => {
    expect(esc('a < b & c')).toBe('a &lt; b &amp; c')
    expect(esc('"x" > \'y\'')).toBe('&quot;x&quot; &gt; \'y\'')
    expect(esc('&lt;')).toBe('&amp;lt;')
    expect(esc(12)).toBe('12')
  })
})

describe('two-decimal and leading-number rules', () => {
  it.each([
    [0.125, '0.13'],
    [-0.125, '-0.13'],
    [1.005, '1.00'],
    [0.5, '0.50'],
    [3.5, '3.50'],
    [1e21, '1000000000000000000000.00'],
  ])('writes %d as %j', (x, expected) => {
    expect(deuxDecimales(x)).toBe(expected)
  })

  it.each([
    ['85abc', 85],
    ['-1.5e2x', -150],
    ['+3.', 3],
    ['1e', 1],
    ['.5', null],
    ['abc', null],
    ['', null],
    ['1e999', null],
  ])('reads %j as %j', (text, expected) => {
    expect(nombreEnTete(text)).toBe(expected)
  })
})
