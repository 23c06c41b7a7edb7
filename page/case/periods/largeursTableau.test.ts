import { describe, expect, it } from 'vitest'
import { LARGEURS_CELLULES_PX, largeurMinTableau, largeurMinTableauCss } from './largeursTableau'

describe('the room the periods table keeps', () => {
  it('adds up every cell, and leaves out the plate in moto mode', () => {
    const somme = Object.values(LARGEURS_CELLULES_PX).reduce((a, b) => a + b, 0)
    expect(largeurMinTableau(false)).toBe(somme + 2)
    expect(largeurMinTableau(true)).toBe(somme + 2 - LARGEURS_CELLULES_PX.immat)
  })

  it("lets the note grow with the window, from its least room to a whole note", () => {
    const fixe = largeurMinTableau(false) - LARGEURS_CELLULES_PX.indicatif
    expect(largeurMinTableauCss(false)).toBe(`calc(${fixe}px + clamp(56px, 100vw - 994px, 150px))`)
  })
})
