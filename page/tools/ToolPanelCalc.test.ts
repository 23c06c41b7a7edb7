import { mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { stockage } from '../test/setup'
import { CLE_HISTORIQUE, type EntreeHistorique } from './calcHistory'
import ToolPanelCalc from './ToolPanelCalc.vue'
const NOW = Date.UTC(2025, 5, 15, 10, 0, 0)
let panneau: VueWrapper

function monter(active = true): void {
  panneau = mount(ToolPanelCalc, { props: { active }, attachTo: document.body })
}

function stocker(entrees: EntreeHistorique[]): void {
  stockage.items.set(CLE_HISTORIQUE, JSON.stringify(entrees))
}

function stocke(): unknown {
  return JSON.parse(stockage.items.get(CLE_HISTORIQUE) ?? 'null')
}

const affichage = () => panneau.find('.calcDisplay').text()
const toucheDuPave = (texte: string) => panneau.findAll('.calcKey').find((k) => k.text() === texte)

async function cliquer(sequence: string): Promise<void> {
  for (const texte of [...sequence.replace(/ /g, '')]) {
    const touche = toucheDuPave(texte)
    if (!touche) throw new Error(`pas de touche ${texte}`)
    await touche.trigger('click')
  }
}

// A key typed on the keyboard, as the document receives it; gives the event to check its default.
async function clavier(key: string, options: KeyboardEventInit = {}): Promise<KeyboardEvent> {
  const e = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...options })
  ;(document.activeElement ?? document.body).dispatchEvent(e)
  await panneau.vm.$nextTick()
  return e
}

async function taperAuClavier(keys: string[]): Promise<void> {
  for (const key of keys) await clavier(key)
}

const enHistorique = () => panneau.find('.calcHistoBtn').classes().includes('actif')
const ouvrirHistorique = () => panneau.find('.calcHistoBtn').trigger('click')

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'], now: NOW })
})
afterEach(() => {
  panneau.unmount()
  vi.useRealTimers()
  vi.unstubAllGlobals()
  document.body.innerHTML = ''
})

describe('keypad', () => {
  it('shows the five rows of keys, the equals key as ＝', () => {
    monter()
    expect(panneau.findAll('.calcKey').map((k) => k.text())).toEqual(
      ['C', '⌫', '÷', '7', '8', '9', '×', '4', '5', '6', '−', '1', '2', '3', '+', '0', '.', '＝'],
    )
    expect(toucheDuPave('C')?.classes()).toContain('calcLarge')
    expect(toucheDuPave('0')?.classes()).toContain('calcLarge')
    expect(panneau.findAll('.calcOp').map((k) => k.text())).toEqual(['÷', '×', '−', '+'])
  })

  it('calculates left to right and records the last operation with its time', async () => {
    monter()
    await cliquer('12+3×2＝')
    expect(affichage()).toBe('30')
    expect(stocke()).toEqual([{ e: '15 × 2', r: '30', t: NOW }])
  })

  it('records nothing for a division by zero, and ignores operators while the error shows', async () => {
    monter()
    await cliquer('5÷0＝')
    expect(affichage()).toBe('Err ÷ 0')
    await cliquer('+5＝')
    expect(affichage()).toBe('5')
    expect(stockage.items.has(CLE_HISTORIQUE)).toBe(false)
  })

  it('keys never take the focus, so Space cannot press them again', async () => {
    monter()
    const boutons = panneau.findAll('button')
    for (const bouton of boutons) {
      expect(bouton.attributes('tabindex')).toBe('-1')
      const appui = new MouseEvent('mousedown', { bubbles: true, cancelable: true })
      bouton.element.dispatchEvent(appui)
      expect(appui.defaultPrevented).toBe(true)
    }
  })
})

describe('keyboard', () => {
  it('types into the calculator while it is active and the focus is in no field', async () => {
    monter()
    await taperAuClavier(['1', ',', '5', '*', '2', 'Enter'])
    expect(affichage()).toBe('3')
    await taperAuClavier(['-', '4', '='])
    expect(affichage()).toBe('-1')
    await taperAuClavier(['/', '2', 'Backspace', '4', 'Enter'])
    expect(affichage()).toBe('-0.25')
    await taperAuClavier(['+', '7', 'Delete'])
    expect(affichage()).toBe('0')
    await taperAuClavier(['9', 'c'])
    expect(affichage()).toBe('0')
  })

  it('prevents the default of mapped keys only', async () => {
    monter()
    expect((await clavier('5')).defaultPrevented).toBe(true)
    expect((await clavier('Enter')).defaultPrevented).toBe(true)
    expect((await clavier('a')).defaultPrevented).toBe(false)
    expect((await clavier('Tab')).defaultPrevented).toBe(false)
  })

  it('leaves the keyboard alone while the panel is closed', async () => {
    monter(false)
    const e = await clavier('5')
    expect(affichage()).toBe('0')
    expect(e.defaultPrevented).toBe(false)
  })

  it.each([
    ['a text field', '<input type="text">'],
    ['a date field', '<input type="date">'],
    ['a text area', '<textarea></textarea>'],
    ['a list box', '<select><option>1</option></select>'],
  ])('leaves the keyboard to %s that has the focus', async (_cas, html) => {
    monter()
    const hote = document.createElement('div')
    hote.innerHTML = html
    document.body.append(hote)
    ;(hote.firstElementChild as HTMLElement).focus()
    const e = await clavier('5')
    await clavier('Escape')
    expect(affichage()).toBe('0')
    expect(e.defaultPrevented).toBe(false)
    expect(panneau.emitted('close')).toBeUndefined()
  })

  it.each([['ctrlKey'], ['metaKey'], ['altKey']])('leaves shortcuts with %s to the page (copying does not clear)', async (modificateur) => {
    monter()
    await cliquer('42')
    const e = await clavier('c', { [modificateur]: true })
    expect(affichage()).toBe('42')
    expect(e.defaultPrevented).toBe(false)
  })

  it('stops listening once removed', async () => {
    monter()
    panneau.unmount()
    const e = new KeyboardEvent('keydown', { key: '5', bubbles: true, cancelable: true })
    document.body.dispatchEvent(e)
    expect(e.defaultPrevented).toBe(false)
    monter()
  })
})

describe('history view', () => {
  const entrees: EntreeHistorique[] = [
    { e: '15 × 2', r: '30', t: NOW - 1000 },
    { e: '1 ÷ 3', r: '0.333333333333', t: NOW - 2000 },
  ]

  it('toggles with the history button, which tells its state', async () => {
    monter()
    const bouton = panneau.find('.calcHistoBtn')
    expect(bouton.attributes()).toMatchObject({ title: 'Historique', 'aria-pressed': 'false' })
    await bouton.trigger('click')
    expect(bouton.attributes()).toMatchObject({ title: 'Revenir au clavier', 'aria-pressed': 'true' })
    expect(bouton.classes()).toContain('actif')
    expect(panneau.find('.calcGrid').exists()).toBe(false)
    await bouton.trigger('click')
    expect(panneau.find('.calcGrid').exists()).toBe(true)
  })

  it('shows the empty state with the two limits', async () => {
    monter()
    await ouvrirHistorique()
    expect(panneau.find('.calcHistoVide').text()).toBe(
      'Aucun calcul enregistré.Les 10 derniers calculs sont conservés 30 jours.',
    )
  })

  it('lists the stored entries newest first, each as expression " =" and result', async () => {
    stocker(entrees)
    monter()
    await ouvrirHistorique()
    const items = panneau.findAll('.calcHistoItem')
    expect(items.map((i) => [i.find('.calcHistoExpr').text(), i.find('.calcHistoRes').text()])).toEqual([
      ['15 × 2 =', '30'],
      ['1 ÷ 3 =', '0.333333333333'],
    ])
    expect(items.every((i) => i.attributes('title') === 'Reprendre ce résultat')).toBe(true)
  })

  it('recalls a result as a fresh number and returns to the keypad', async () => {
    stocker(entrees)
    monter()
    await cliquer('7+')
    await ouvrirHistorique()
    await panneau.findAll('.calcHistoItem')[0].trigger('click')
    expect(affichage()).toBe('30')
    expect(enHistorique()).toBe(false)
    await cliquer('+1＝')
    expect(affichage()).toBe('31')
    expect((stocke() as EntreeHistorique[])[0]).toEqual({ e: '30 + 1', r: '31', t: NOW })
  })

  it('does not put a stored result that is no number on the display', async () => {
    stocker([{ e: '1 + 1', r: 'alert(1)', t: NOW - 1000 }])
    monter()
    await cliquer('8')
    await ouvrirHistorique()
    await panneau.find('.calcHistoItem').trigger('click')
    expect(affichage()).toBe('8')
  })

  it('clears the history and saves the empty list at once', async () => {
    stocker(entrees)
    monter()
    await ouvrirHistorique()
    await panneau.find('.calcHistoEffacer').trigger('click')
    expect(panneau.find('.calcHistoEffacer').exists()).toBe(false)
    expect(panneau.find('.calcHistoVide').exists()).toBe(true)
    expect(stocke()).toEqual([])
  })

  it('keeps a new calculation in memory when the storage refuses it', async () => {
    monter()
    stockage.refuserCle = () => true
    await cliquer('2+2＝')
    expect(affichage()).toBe('4')
    await ouvrirHistorique()
    expect(panneau.find('.calcHistoRes').text()).toBe('4')
  })

  it('reads the stored history again each time the panel opens, and leaves the view when it closes', async () => {
    monter()
    await ouvrirHistorique()
    stocker(entrees)
    await panneau.setProps({ active: false })
    expect(enHistorique()).toBe(false)
    await panneau.setProps({ active: true })
    await ouvrirHistorique()
    expect(panneau.findAll('.calcHistoItem')).toHaveLength(2)
  })

  it('drops entries older than 30 days when it reads them', async () => {
    stocker([entrees[0], { e: '2 + 2', r: '4', t: NOW - 31 * 86_400_000 }])
    monter()
    await ouvrirHistorique()
    expect(panneau.findAll('.calcHistoRes').map((r) => r.text())).toEqual(['30'])
  })

  it('Escape leaves the history view first, and closes the panel the second time', async () => {
    monter()
    await ouvrirHistorique()
    await clavier('Escape')
    expect(enHistorique()).toBe(false)
    expect(panneau.emitted('close')).toBeUndefined()
    await clavier('Escape')
    expect(panneau.emitted('close')).toHaveLength(1)
  })

  it('a mapped key leaves the history view and is pressed', async () => {
    monter()
    await ouvrirHistorique()
    await clavier('7')
    expect(enHistorique()).toBe(false)
    expect(affichage()).toBe('7')
  })
})
