import { describe, expect, it } from 'vitest'
import { notesReglages, moduleDepuisChamps, type ValeursRegles } from './reglesEdition'

const DEFAUTS: ValeursRegles = { auto: 36, moto: 24, interruption: 24, reliquat: 15, hamon: 33 }

describe('rule fields', () => {
  it.each([
    ['whole numbers in range', { auto: 48, moto: 12, interruption: 6, reliquat: 30, hamon: 180 },
      { auto: 48, moto: 12, interruption: 6, reliquat: 30, hamon: 180 }],
    ['a reliquat of 150 (out of range, not the bound)', { ...DEFAUTS, reliquat: 150 }, DEFAUTS],
    ['zero and 121 months', { ...DEFAUTS, auto: 0, moto: 121 }, DEFAUTS],
    ['a Hamon delay of 181', { ...DEFAUTS, hamon: 181 }, DEFAUTS],
    ['decimals cut', { ...DEFAUTS, auto: 36.9, hamon: '40,5' }, { ...DEFAUTS, hamon: 40 }],
    ['an emptied or unreadable field', { ...DEFAUTS, auto: '', moto: 'abc' }, DEFAUTS],
  ])('%s', (_cas, champs, attendu) => {
    expect(moduleDepuisChamps(champs as ValeursRegles)).toEqual({
      ri_mois: { auto: attendu.auto, moto: attendu.moto },
      frise: { interruption_mois: attendu.interruption, reliquat_jours: attendu.reliquat },
      hamon: { jours: attendu.hamon },
    })
  })
})

describe('what the broker is told under a field saved otherwise than typed', () => {
  it.each<[string, Partial<ValeursRegles>, Record<string, string>]>([
    ['every field as typed', {}, {}],
    ['a reliquat of 150', { reliquat: 150 }, { reliquat: '150 est hors de la plage 1 à 30 : valeur retenue 15.' }],
    ['zero months', { auto: 0 }, { auto: '0 est hors de la plage 1 à 120 : valeur retenue 36.' }],
    ['an emptied field', { moto: '' }, { moto: 'Champ vide : valeur retenue 24.' }],
    ['a text', { hamon: 'abc' }, { hamon: "« abc » n'est pas un nombre : valeur retenue 33." }],
    ['a decimal', { interruption: 12.5 }, { interruption: "12.5 n'est pas un nombre entier : valeur retenue 12." }],
    ['a whole number with spaces', { reliquat: ' 20 ' }, {}],
  ])('%s', (_cas, champs, attendu) => {
    expect(notesReglages({ ...DEFAUTS, ...champs })).toEqual(attendu)
  })
})
