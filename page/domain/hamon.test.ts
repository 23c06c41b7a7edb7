import { describe, expect, it } from 'vitest'
import { dateEffetHamon, etatChampHamon } from './hamon'
import { formatDateFR } from './formats'

const effet = (texte: string, jours: number) => formatDateFR(dateEffetHamon(texte, jours))

describe('dateEffetHamon', () => {
  // Run under a time zone with its clock changes at 02:00 or 03:00 (Europe/Paris: 30/03 and
  // 26/10/2025) and under one that changes at midnight (America/Santiago: 06/04 and 07/09/2025):
  // a count of 24-hour spans from local midnight would land on the day before across the autumn
  // change of either.
  it.each([
    ['15/01/2025', 33, '17/02/2025'],
    ['30/12/2024', 33, '01/02/2025'],
    ['01/02/2024', 33, '05/03/2024'],
    ['01/02/2025', 33, '06/03/2025'],
    ['01/03/2025', 33, '03/04/2025'],
    ['29/03/2025', 1, '30/03/2025'],
    ['30/03/2025', 1, '31/03/2025'],
    ['01/10/2025', 33, '03/11/2025'],
    ['25/10/2025', 1, '26/10/2025'],
    ['26/10/2025', 1, '27/10/2025'],
    ['01/04/2025', 33, '04/05/2025'],
    ['05/04/2025', 1, '06/04/2025'],
    ['06/04/2025', 1, '07/04/2025'],
    ['01/09/2025', 33, '04/10/2025'],
    ['06/09/2025', 1, '07/09/2025'],
    ['07/09/2025', 1, '08/09/2025'],
    ['01/01/2025', 180, '30/06/2025'],
    ['31/12/2025', 1, '01/01/2026'],
  ])('%s + %i days is %s', (envoi, jours, attendu) => {
    expect(effet(envoi, jours)).toBe(attendu)
  })

  it.each([
    ['150125', '17/02/2025'],
    ['15012025', '17/02/2025'],
    ['  15/01/2025  ', '17/02/2025'],
    ['15-1-25', '17/02/2025'],
  ])('reads %j as a sending date', (texte, attendu) => {
    expect(effet(texte, 33)).toBe(attendu)
  })

  it.each(['', '   ', '31/02/2025', '15/01', 'demain', '15/13/2025'])('gives nothing for %j', (texte) => {
    expect(dateEffetHamon(texte, 33)).toBeNull()
  })

  it('gives nothing for a delay that is no whole number', () => {
    expect(dateEffetHamon('15/01/2025', Number.NaN)).toBeNull()
    expect(dateEffetHamon('15/01/2025', 1.5)).toBeNull()
  })
})

describe('etatChampHamon', () => {
  it.each([
    ['', 'none'],
    ['   ', 'none'],
    ['1', 'error'],
    ['1501', 'error'],
    ['150125', 'valid'],
    ['15/01/2025', 'valid'],
    ['31/02/2025', 'error'],
  ])('%j is %s', (texte, etat) => {
    expect(etatChampHamon(texte)).toBe(etat)
  })
})
