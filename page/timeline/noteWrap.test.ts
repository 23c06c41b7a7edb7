import { describe, expect, it } from 'vitest'
import { couperNote } from './noteWrap'

// 6 px per character: 13 characters fill the 78 px of a line.
const sixParCaractere = (texte: string): number => Array.from(texte).length * 6

describe('couperNote', () => {
  it.each<[string, string[]]>([
    ['Axa', ['Axa']],
    ['  Assuré   chez Axa  ', ['Assuré chez', 'Axa']],
    ['Résilié non paiement', ['Résilié non', 'paiement']],
    // Exactly 78 px fits on one line.
    ['abcdef ghijkl', ['abcdef ghijkl']],
    // One word wider than a line is cut into pieces of at most 78 px.
    ['ABCDEFGHIJKLMNOPQRST', ['ABCDEFGHIJKLM', 'NOPQRST']],
    ['aaaa bbbb cccc dddd eeee ffff', ['aaaa bbbb', 'cccc dddd', 'eeee ffff']],
    // A fourth line: the third ends with the ellipsis, which fits here without removing anything.
    ['aaaa bbbb cccc dddd eeee ffff gggg', ['aaaa bbbb', 'cccc dddd', 'eeee ffff\u2026']],
    // The third line is shortened until it and the ellipsis fit in 78 px.
    ['X'.repeat(60), ['X'.repeat(13), 'X'.repeat(13), 'X'.repeat(12) + '\u2026']],
    ['   ', []],
    ['', []],
  ])('%j wraps to %j', (texte, lignes) => {
    expect(couperNote(texte, sixParCaractere)).toEqual(lignes)
  })

  it('cuts between code points, never inside a character', () => {
    const lignes = couperNote('😀'.repeat(20), sixParCaractere)
    expect(lignes).toEqual(['😀'.repeat(13), '😀'.repeat(7)])
  })

  it('keeps at least one character per line when a single character is wider than the line', () => {
    expect(couperNote('ab', () => 100)).toEqual(['a', 'b'])
  })

  it('stops early on a very long stored note and still ends the third line with the ellipsis', () => {
    const lignes = couperNote('Z'.repeat(100_000), sixParCaractere)
    expect(lignes).toEqual(['Z'.repeat(13), 'Z'.repeat(13), 'Z'.repeat(12) + '\u2026'])
  })
})
