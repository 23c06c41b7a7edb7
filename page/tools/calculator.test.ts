import { describe, expect, it } from 'vitest'
import {
  type Calcul,
  calculer,
  ETAT_INITIAL,
  type EtatCalc,
  presser,
  rappeler,
  type Touche,
} from './calculator'

// Presses each character of the sequence (spaces are ignored) and collects what "=" records.
function taper(sequence: string, depart: EtatCalc = ETAT_INITIAL): { etat: EtatCalc; calculs: Calcul[] } {
  let etat = depart
  const calculs: Calcul[] = []
  for (const touche of [...sequence.replace(/ /g, '')]) {
    const pression = presser(etat, touche as Touche)
    etat = pression.etat
    if (pression.calcul) calculs.push(pression.calcul)
  }
  return { etat, calculs }
}

describe('calculer', () => {
  it.each([
    ['0.1', '+', '0.2', '0.3'],
    ['1', '÷', '3', '0.333333333333'],
    ['2', '÷', '3', '0.666666666667'],
    ['10', '−', '12.5', '-2.5'],
    ['1.1', '×', '3', '3.3'],
    ['99999999999999', '×', '99999999999999', '1e+28'],
    ['1e+20', '×', '10', '1e+21'],
    ['1e+20', '×', '9.99999', '999999000000000000000'],
    ['1', '÷', '10000000', '1e-7'],
    ['1', '÷', '1000000', '0.000001'],
    ['5', '÷', '0', 'Err ÷ 0'],
    ['0', '÷', '0', 'Err ÷ 0'],
    ['Err ÷ 0', '+', '5', '0'],
    ['5', '+', 'abc', '0'],
    ['12abc', '+', '1', '13'],
    ['5', '%', '2', '0'],
    ['-0.5', '+', '0.5', '0'],
  ])('%s %s %s gives %s', (a, op, b, resultat) => {
    expect(calculer(a, op, b)).toBe(resultat)
  })
})

describe('key sequences', () => {
  it.each([
    ['0.1 + 0.2 =', '0.3', [{ e: '0.1 + 0.2', r: '0.3' }]],
    ['1 ÷ 3 =', '0.333333333333', [{ e: '1 ÷ 3', r: '0.333333333333' }]],
    ['12 + 3 × 2 =', '30', [{ e: '15 × 2', r: '30' }]],
    ['12 + × 2 =', '24', [{ e: '12 × 2', r: '24' }]],
    ['9 − + 1 =', '10', [{ e: '9 + 1', r: '10' }]],
    ['7 =', '7', []],
    ['3 + =', '6', [{ e: '3 + 3', r: '6' }]],
    ['2 × 3 = 4', '4', [{ e: '2 × 3', r: '6' }]],
    ['2 × 3 = + 1 =', '7', [{ e: '2 × 3', r: '6' }, { e: '6 + 1', r: '7' }]],
    ['2 × 3 = .5', '0.5', [{ e: '2 × 3', r: '6' }]],
    ['0 0 7', '7', []],
    ['. 5', '0.5', []],
    ['1 . 2 . 3', '1.23', []],
    ['12345678901234 5', '12345678901234', []],
    ['123456789012 . 4 5', '123456789012.4', []],
    ['12345678901234 .', '12345678901234.', []],
    ['1 2 3 ⌫', '12', []],
    ['5 ⌫', '0', []],
    ['5 ⌫ ⌫', '0', []],
    ['1 2 + 3 C', '0', []],
    ['1 2 + 3 C 4 =', '4', []],
    // ⌫ on a result or on an operand just entered gives 0, never a shortened other number
    ['99999999999999 × 99999999999999 =', '1e+28', [{ e: '99999999999999 × 99999999999999', r: '1e+28' }]],
    ['99999999999999 × 99999999999999 = ⌫', '0', [{ e: '99999999999999 × 99999999999999', r: '1e+28' }]],
    ['0 − 5 = ⌫', '0', [{ e: '0 − 5', r: '-5' }]],
    ['0 − 5 = ⌫ 3', '3', [{ e: '0 − 5', r: '-5' }]],
    ['1 2 + ⌫ =', '12', [{ e: '12 + 0', r: '12' }]],
    // a division by zero shows the error and records nothing
    ['5 ÷ 0 =', 'Err ÷ 0', []],
    // while the error is shown, operators and "=" do nothing; a digit starts afresh
    ['5 ÷ 0 = + 5 =', '5', []],
    ['5 ÷ 0 = = =', 'Err ÷ 0', []],
    ['5 ÷ 0 = × 2 =', '2', []],
    ['5 ÷ 0 = ⌫', '0', []],
    ['5 ÷ 0 = C', '0', []],
    ['5 ÷ 0 = 7 + 1 =', '8', [{ e: '7 + 1', r: '8' }]],
    ['5 ÷ 0 = . 5', '0.5', []],
    // a chained division by zero ends on the error, with nothing left pending
    ['5 ÷ 0 + 5 =', '5', []],
    ['5 ÷ 0 + ⌫', '0', []],
  ])('%s shows %s', (sequence, display, calculs) => {
    const resultat = taper(sequence)
    expect(resultat.etat.display).toBe(display)
    expect(resultat.calculs).toEqual(calculs)
  })

  it('keeps the pending operation while a new operand is typed', () => {
    expect(taper('12 + 3 ×').etat).toEqual({ display: '15', operator: '×', previous: '15', fresh: true })
    expect(taper('12 + × −').etat).toEqual({ display: '12', operator: '−', previous: '12', fresh: true })
  })

  it('C clears the operator and the previous operand too', () => {
    expect(taper('12 + 3 C').etat).toEqual(ETAT_INITIAL)
  })

  it('a chained division by zero leaves nothing pending', () => {
    expect(taper('5 ÷ 0 +').etat).toEqual({ display: 'Err ÷ 0', operator: null, previous: null, fresh: true })
  })
})

describe('rappeler', () => {
  const enCours = taper('12 + 3').etat

  it.each(['30', '-2.5', '0.333333333333', '1e+21', '1e-7'])('puts %s on the display as a fresh result', (r) => {
    expect(rappeler(enCours, r)).toEqual({ display: r, operator: null, previous: null, fresh: true })
  })

  it.each([['Err ÷ 0'], [''], ['abc'], ['12abc'], [' 12'], ['0x10'], ['Infinity'], ['NaN'], [12], [null]])(
    'leaves the calculator as it was for %j, which is no number',
    (r) => {
      expect(rappeler(enCours, r)).toBe(enCours)
    },
  )

  it('a recalled result is replaced by the next digit and is an operand for the next operator', () => {
    const rappel = rappeler(ETAT_INITIAL, '30')
    expect(taper('5', rappel).etat.display).toBe('5')
    expect(taper('+ 1 =', rappel).calculs).toEqual([{ e: '30 + 1', r: '31' }])
  })
})
