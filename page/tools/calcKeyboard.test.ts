import { describe, expect, it } from 'vitest'
import { focusDansUnChamp, toucheDuClavier } from './calcKeyboard'

const touche = (key: string, modificateurs: Partial<{ ctrlKey: boolean; metaKey: boolean; altKey: boolean }> = {}) =>
  toucheDuClavier({ key, ctrlKey: false, metaKey: false, altKey: false, ...modificateurs })

describe('toucheDuClavier', () => {
  it.each([
    ['0', '0'],
    ['7', '7'],
    ['9', '9'],
    ['.', '.'],
    [',', '.'],
    ['+', '+'],
    ['-', '−'],
    ['*', '×'],
    ['/', '÷'],
    ['Enter', '='],
    ['=', '='],
    ['Backspace', '⌫'],
    ['Delete', 'C'],
    ['c', 'C'],
    ['Escape', 'Escape'],
    ['a', null],
    ['C', null],
    [' ', null],
    ['Tab', null],
    ['ArrowLeft', null],
    ['F5', null],
    ['10', null],
    ['toString', null],
    ['constructor', null],
  ])('%j presses %j', (key, attendu) => {
    expect(touche(key)).toBe(attendu)
  })

  it.each([{ ctrlKey: true }, { metaKey: true }, { altKey: true }])('leaves keys with %j to the page', (modificateur) => {
    for (const key of ['c', '1', 'Enter', 'Escape', 'Backspace']) expect(touche(key, modificateur)).toBeNull()
  })
})

describe('focusDansUnChamp', () => {
  it.each([
    ['<input type="text">', true],
    ['<input type="checkbox">', true],
    ['<input>', true],
    ['<textarea></textarea>', true],
    ['<select><option>1</option></select>', true],
    ['<div contenteditable="true"></div>', true],
    ['<button>1</button>', false],
    ['<div></div>', false],
  ])('%s takes typing: %s', (html, attendu) => {
    const hote = document.createElement('div')
    hote.innerHTML = html
    document.body.append(hote)
    expect(focusDansUnChamp(hote.firstElementChild)).toBe(attendu)
    hote.remove()
  })

  it('nothing focused is no field', () => {
    expect(focusDansUnChamp(null)).toBe(false)
    expect(focusDansUnChamp(document.body)).toBe(false)
  })
})
