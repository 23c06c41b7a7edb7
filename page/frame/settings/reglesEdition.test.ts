import { describe, expect, it } from 'vitest'
import { moduleDepuisChamps, type ValeursRegles } from './reglesEdition'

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
