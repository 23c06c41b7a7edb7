import { describe, expect, it } from 'vitest'
import {
  defautDeValeurs,
  motifDeRefus,
  PROFONDEUR_MAX,
  TAILLE_MAX_CARACTERES,
  TEXTE_TROP_PROFOND,
  TEXTE_TROP_VOLUMINEUX,
} from './valeurStockable'

// A list nested n levels deep, built from its text as a file would bring it.
const imbrique = (n: number): unknown => JSON.parse('['.repeat(n) + ']'.repeat(n))

describe('values that can be stored', () => {
  it.each<[string, unknown[], string | null]>([
    ['a workspace list as the page writes it', [{ counter: 2, workspaces: [{ id: 'ws_1', localData: { periodes: [{ debut: '01/01/2022' }], corrections: { sinistres_saisis: [{ type: 'Matériel' }] } } }] }], null],
    ['scalars and empty containers', ['texte', 12, true, null, {}, []], null],
    [`${PROFONDEUR_MAX} levels`, [imbrique(PROFONDEUR_MAX)], null],
    [`${PROFONDEUR_MAX + 1} levels`, [imbrique(PROFONDEUR_MAX + 1)], 'profondeur'],
    ['a deep value inside an object member', [{ workspaces: [{ localData: { x: imbrique(PROFONDEUR_MAX) } }] }], 'profondeur'],
    ['40,000 levels', [imbrique(40_000)], 'profondeur'],
    // What a full storage of the window holds (about 4,200 dossiers): its backup is never refused.
    ['the contracts of a full storage', [Object.fromEntries(Array.from({ length: 4300 }, (_, i) => [`REF${i}`, { data: { commentaire: 'x'.repeat(1250) } }]))], null],
    ['one text past the size', ['x'.repeat(TAILLE_MAX_CARACTERES)], 'taille'],
    ['two values past the size together', ['x'.repeat(TAILLE_MAX_CARACTERES / 2), 'y'.repeat(TAILLE_MAX_CARACTERES / 2)], 'taille'],
    ['many small members past the size', [Array.from({ length: TAILLE_MAX_CARACTERES / 2 }, () => 0)], 'taille'],
    ['long member names past the size', [Object.fromEntries(Array.from({ length: 1000 }, (_, i) => [`${i}`.padEnd(TAILLE_MAX_CARACTERES / 1000, 'k'), 1]))], 'taille'],
  ])('%s', (_, valeurs, attendu) => {
    expect(defautDeValeurs(valeurs)).toBe(attendu)
  })

  it('walks a value deeper than the call stack allows without recursing', () => {
    expect(defautDeValeurs([imbrique(1_000_000)], { profondeur: 2_000_000, taille: Infinity })).toBeNull()
  })

  it.each([
    [[imbrique(100)], TEXTE_TROP_PROFOND],
    [['x'.repeat(TAILLE_MAX_CARACTERES + 1)], TEXTE_TROP_VOLUMINEUX],
    [[{ a: 1 }], null],
  ])('names the reason of a refusal', (valeurs, texte) => {
    expect(motifDeRefus(valeurs)).toBe(texte)
  })

  it('says what is wrong in the reasons', () => {
    expect(TEXTE_TROP_PROFOND).toMatch(/imbriquées sur plus de 64 niveaux/)
    expect(TEXTE_TROP_VOLUMINEUX).toMatch(/trop volumineux/)
  })
})
