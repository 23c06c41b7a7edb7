import { describe, expect, it } from 'vitest'
import { collerSansEspaces, texteApresCollage } from './collage'

describe('texteApresCollage', () => {
  it.each<[string, string, number, number, string, string]>([
    ['an empty field', '', 0, 0, '1 / 6 / 2024', '1/6/2024'],
    ['double spaces', '', 0, 0, '01  06  2024', '01062024'],
    ['tabs, line ends and no-break spaces', '', 0, 0, '\t01\u00a0/06/2024\r\n', '01/06/2024'],
    ['a selection replaced', '01/01/2020', 6, 10, ' 2024 ', '01/01/2024'],
    ['text inserted at the caret', '01/', 3, 3, '06 / 2024', '01/06/2024'],
  ])('%s', (_, valeur, debut, fin, colle, attendu) => {
    expect(texteApresCollage(valeur, debut, fin, colle)).toBe(attendu)
  })
})

describe('collerSansEspaces', () => {
  function coller(colle: string, valeur = '', max = 10): { ok: boolean; champ: HTMLInputElement; saisies: number } {
    const champ = document.createElement('input')
    champ.maxLength = max
    champ.value = valeur
    document.body.append(champ)
    champ.setSelectionRange(valeur.length, valeur.length)
    let saisies = 0
    champ.addEventListener('input', () => saisies++)
    const evenement = new Event('paste', { cancelable: true }) as ClipboardEvent
    Object.defineProperty(evenement, 'clipboardData', { value: { getData: () => colle } })
    Object.defineProperty(evenement, 'target', { value: champ })
    const ok = collerSansEspaces(evenement)
    expect(evenement.defaultPrevented).toBe(true)
    champ.remove()
    return { ok, champ, saisies }
  }

  it.each<[string, string, boolean]>([
    ['1 / 6 / 2024', '1/6/2024', true],
    ['01  06  2024', '01062024', true],
    [' 15 / 03 / 2021 ', '15/03/2021', true],
    ['01/06/2024 à 10:00', '01/06/2024à10:00', false],
    ['1er juin 2024', '1erjuin2024', false],
  ])('pastes %j whole as %j (fits: %s)', (colle, attendu, fits) => {
    const { ok, champ, saisies } = coller(colle)
    expect([champ.value, ok, saisies]).toEqual([attendu, fits, 1])
  })

  it('counts what the field already holds against its limit', () => {
    expect(coller('2024', '01/06/', 10).ok).toBe(true)
    expect(coller('20245', '01/06/', 10).ok).toBe(false)
  })
})
