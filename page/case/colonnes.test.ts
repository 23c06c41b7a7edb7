import { describe, expect, it } from 'vitest'
import { largeursStockees, redimensionner, useColonnesStore, type Largeurs } from './colonnes'

const DEFAUT: Largeurs = { validation: 2, table: 2, frise: 6 }
// A body 2000 px wide: 200 px per weight unit.
const P = 200

function arrondi(l: Largeurs | null) {
  return l && { validation: +l.validation.toFixed(4), table: +l.table.toFixed(4), frise: +l.frise.toFixed(4) }
}

describe('resizing the border right of a column', () => {
  it.each<[string, 'validation' | 'table', number, Largeurs | null]>([
    ['validation widened by 50 px', 'validation', 50, { validation: 2.25, table: 1.75, frise: 6 }],
    ['validation dragged far left stops at 200 px', 'validation', -500, { validation: 1, table: 3, frise: 6 }],
    ['validation dragged right stops where the table keeps 230 px', 'validation', 500, { validation: 2.85, table: 1.15, frise: 6 }],
    ['table widened by 100 px', 'table', 100, { validation: 2, table: 2.5, frise: 5.5 }],
    ['table dragged far right stops at 680 px', 'table', 2000, { validation: 2, table: 3.4, frise: 4.6 }],
    ['table dragged far left stops at 230 px', 'table', -2000, { validation: 2, table: 1.15, frise: 6.85 }],
  ])('%s', (_cas, colonne, d, attendu) => {
    expect(arrondi(redimensionner(DEFAUT, colonne, d, P))).toEqual(attendu)
  })

  it('stops at 620 px for the validation column when the table has room', () => {
    const depart: Largeurs = { validation: 5, table: 4, frise: 1 }
    expect(arrondi(redimensionner(depart, 'validation', 900, 100))).toEqual({ validation: 6.2, table: 2.8, frise: 1 })
  })

  it('changes nothing when both bounds cannot hold', () => {
    // 300 px for two columns that need at least 430 px.
    expect(redimensionner({ validation: 1.5, table: 1.5, frise: 7 }, 'validation', 10, 100)).toBeNull()
  })

  it('keeps the total at 10', () => {
    const l = redimensionner(DEFAUT, 'table', 123, 87)
    expect(l && l.validation + l.table + l.frise).toBeCloseTo(10, 10)
  })
})

describe('stored weights', () => {
  it.each<[unknown, Largeurs | null]>([
    [{ validation: 1, table: 1, frise: 3 }, { validation: 2, table: 2, frise: 6 }],
    [{ validation: '2', table: '3', frise: '5' }, { validation: 2, table: 3, frise: 5 }],
    [{ validation: 0, table: 1, frise: 3 }, null],
    [{ validation: 1, table: 1 }, null],
    [{ validation: -1, table: 1, frise: 3 }, null],
    [{ validation: 'x', table: 1, frise: 3 }, null],
    [{ validation: Infinity, table: 1, frise: 3 }, null],
    [[1, 1, 3], null],
    ['1,1,3', null],
    [null, null],
  ])('%j reads as %j', (stocke, attendu) => {
    expect(largeursStockees(stocke)).toEqual(attendu)
  })
})

describe('column-width store', () => {
  it('reads the stored weights once per page life and stores them after a reset', async () => {
    localStorage.setItem('talvera_portable_preferences_v1', JSON.stringify({ colonnes: { validation: 1, table: 1, frise: 3 }, autre: 1 }))
    const store = useColonnesStore()
    store.largeurs = { validation: 3, table: 3, frise: 4 }
    await store.charger()
    expect(store.largeurs).toEqual({ validation: 2, table: 2, frise: 6 })
    store.largeurs = { validation: 3, table: 3, frise: 4 }
    await store.charger()
    expect(store.largeurs).toEqual({ validation: 3, table: 3, frise: 4 })
    store.reinitialiser()
    await Promise.resolve()
    expect(JSON.parse(localStorage.getItem('talvera_portable_preferences_v1') ?? '{}')).toEqual({
      colonnes: { validation: 2, table: 2, frise: 6 },
      autre: 1,
    })
  })

  it('moves by 16 px per arrow key and ignores other keys', () => {
    const store = useColonnesStore()
    const corps = document.createElement('div')
    for (const [classe, largeur] of [['wsValidationSide', 400], ['wsTableSide', 400], ['wsFriseSide', 1200]] as const) {
      const col = document.createElement('div')
      col.className = classe
      col.getBoundingClientRect = () => ({ width: largeur }) as DOMRect
      corps.appendChild(col)
    }
    store.redimClavier('validation', new KeyboardEvent('keydown', { key: 'ArrowRight' }), corps)
    expect(arrondi(store.largeurs)).toEqual({ validation: 2.08, table: 1.92, frise: 6 })
    store.redimClavier('validation', new KeyboardEvent('keydown', { key: 'ArrowUp' }), corps)
    expect(arrondi(store.largeurs)).toEqual({ validation: 2.08, table: 1.92, frise: 6 })
    store.redimClavier('table', new KeyboardEvent('keydown', { key: 'ArrowLeft' }), corps)
    expect(arrondi(store.largeurs)).toEqual({ validation: 2.08, table: 1.84, frise: 6.08 })
  })

  it('from the default weights, moves from the widths as rendered (the default room held a column wider)', () => {
    const store = useColonnesStore()
    const corps = document.createElement('div')
    // 2000 px: the table held at 600 px by its room, where its weight alone gives 400.
    for (const [classe, largeur] of [['wsValidationSide', 350], ['wsTableSide', 600], ['wsFriseSide', 1050]] as const) {
      const col = document.createElement('div')
      col.className = classe
      col.getBoundingClientRect = () => ({ width: largeur }) as DOMRect
      corps.appendChild(col)
    }
    expect(store.parDefaut).toBe(true)
    store.redimClavier('table', new KeyboardEvent('keydown', { key: 'ArrowLeft' }), corps)
    expect(arrondi(store.largeurs)).toEqual({ validation: 1.75, table: 2.92, frise: 5.33 })
    expect(store.parDefaut).toBe(false)
  })
})
