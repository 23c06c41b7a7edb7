import { describe, expect, it } from 'vitest'
import { stockage } from '../test/setup'
import { planter } from '../test/stockageDeTest'
import { etatJauge, useJaugeStockage } from './jauge'

describe('etatJauge', () => {
  it.each([
    // used, dossiers, their characters, capacity -> share, dossiers left, nearly full
    [0, 0, 0, 1_000_000, 0, 769, false],
    [500_000, 400, 400_000, 1_000_000, 0.5, 500, false],
    [899_999, 400, 400_000, 1_000_000, 0.899999, 100, false],
    [900_000, 400, 400_000, 1_000_000, 0.9, 100, true],
    [1_200_000, 400, 400_000, 1_000_000, 1, 0, true],
  ])('%i of %i characters', (caracteres, nombre, taille, capacite, part, restants, presquePlein) => {
    expect(etatJauge(caracteres, nombre, taille, capacite)).toEqual({ part, restants, presquePlein })
  })
})

describe('the gauge of the page', () => {

  it('counts the dossiers and every key of the storage', async () => {
    const dossier = '{"ref":"A","data":{}}'
    const items: Record<string, string> = { autre: 'x'.repeat(99) }
    for (let i = 0; i < 10; i++) items[`talvera_portable_contrat_v2:R${i}`] = dossier
    planter(stockage, items)
    const jauge = useJaugeStockage()
    await jauge.mesurer()
    const caracteres = Object.entries(items).reduce((n, [k, v]) => n + k.length + v.length, 0)
    expect(jauge.nombre).toBe(10)
    expect(jauge.part).toBeCloseTo(caracteres / 5_200_000, 9)
    expect(jauge.presquePlein).toBe(false)
  })
})
