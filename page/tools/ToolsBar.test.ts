import { mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import ToolsBar from './ToolsBar.vue'
let barre: VueWrapper
let images: FrameRequestCallback[]

function boite(left: number, top: number, width: number, height: number): DOMRect {
  return { left, top, width, height, right: left + width, bottom: top + height, x: left, y: top, toJSON: () => ({}) }
}

async function monter(): Promise<void> {
  barre = mount(ToolsBar, { attachTo: document.body })
  await barre.vm.$nextTick()
}

const bouton = (label: string) => {
  const trouve = barre.findAll('.wsTool').find((b) => b.text() === label)
  if (!trouve) throw new Error(`pas de bouton ${label}`)
  return trouve
}
const panneau = (id: string) => document.getElementById(id) as HTMLElement
const visibles = () =>
  ['toolPanelCrm', 'toolPanelCalc', 'toolPanelHamon'].filter((id) => panneau(id).style.display !== 'none')

async function cliquerSur(element: Element): Promise<void> {
  element.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }))
  await barre.vm.$nextTick()
  await barre.vm.$nextTick()
}

function jouerImages(): void {
  const enAttente = images
  images = []
  for (const rappel of enAttente) rappel(0)
}

beforeEach(() => {
  images = []
  vi.stubGlobal('requestAnimationFrame', (rappel: FrameRequestCallback) => images.push(rappel))
  vi.stubGlobal('cancelAnimationFrame', () => undefined)
})
afterEach(() => {
  barre.unmount()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
  document.body.innerHTML = ''
})

describe('ToolsBar', () => {
  it('shows the three tools in order with their titles, and creates their panels hidden at the end of the body', async () => {
    await monter()
    expect(barre.findAll('.wsTool').map((b) => [b.text(), b.attributes('title')])).toEqual([
      ['CRM', 'Tableau CRM bonus-malus'],
      ['Calc', 'Calculatrice'],
      ['Hamon', "Loi Hamon — date d'effet"],
    ])
    expect([...document.body.querySelectorAll(':scope > .wsToolPanel')].map((p) => [p.id, (p as HTMLElement).style.width])).toEqual([
      ['toolPanelCrm', '240px'],
      ['toolPanelCalc', '196px'],
      ['toolPanelHamon', '220px'],
    ])
    expect(visibles()).toEqual([])
  })

  it('opens one panel at a time, and a second click on its button closes it', async () => {
    await monter()
    await bouton('Calc').trigger('click')
    expect(visibles()).toEqual(['toolPanelCalc'])
    expect(panneau('toolPanelCalc').classList.contains('visible')).toBe(true)
    expect(bouton('Calc').classes()).toContain('active')
    await bouton('Hamon').trigger('click')
    expect(visibles()).toEqual(['toolPanelHamon'])
    expect(bouton('Calc').classes()).not.toContain('active')
    expect(panneau('toolPanelCalc').classList.contains('visible')).toBe(false)
    await bouton('Hamon').trigger('click')
    expect(visibles()).toEqual([])
  })

  it('places the panel under its own button', async () => {
    await monter()
    vi.spyOn(bouton('Hamon').element, 'getBoundingClientRect').mockReturnValue(boite(150, 60, 70, 28))
    await bouton('Hamon').trigger('click')
    expect(panneau('toolPanelHamon').style.top).toBe('94px')
    expect(panneau('toolPanelHamon').style.left).toBe('150px')
  })

  it.each([
    ['fits in the window', 1000, 150, '150px'],
    ['would leave the window on the right', 300, 150, '72px'],
    ['is wider than the window', 200, 150, '8px'],
  ])('on the next frame, a panel that %s is kept 8 px inside', async (_cas, largeurFenetre, gauche, attendu) => {
    vi.stubGlobal('innerWidth', largeurFenetre)
    await monter()
    vi.spyOn(bouton('Hamon').element, 'getBoundingClientRect').mockReturnValue(boite(gauche, 60, 70, 28))
    vi.spyOn(panneau('toolPanelHamon'), 'getBoundingClientRect').mockImplementation(() =>
      boite(Number.parseFloat(panneau('toolPanelHamon').style.left), 94, 220, 180),
    )
    await bouton('Hamon').trigger('click')
    expect(panneau('toolPanelHamon').style.left).toBe(`${gauche}px`)
    jouerImages()
    await barre.vm.$nextTick()
    expect(panneau('toolPanelHamon').style.left).toBe(attendu)
  })

  it('closes on a click outside the panels and the buttons, not on a click inside a panel', async () => {
    await monter()
    await bouton('Calc').trigger('click')
    await cliquerSur(panneau('toolPanelCalc').querySelector('.calcKey') as Element)
    await cliquerSur(panneau('toolPanelCalc'))
    expect(visibles()).toEqual(['toolPanelCalc'])
    const ailleurs = document.createElement('div')
    document.body.append(ailleurs)
    await cliquerSur(ailleurs)
    expect(visibles()).toEqual([])
    expect(bouton('Calc').classes()).not.toContain('active')
  })

  it('judges a click on the path it had when dispatched, so removing its element keeps the panel open', async () => {
    await monter()
    await bouton('Calc').trigger('click')
    const element = panneau('toolPanelCalc').querySelector('.calcKey') as Element
    // A browser fixes the path at dispatch; the simulated document computes it from the target's
    // current parents, so the event carries the path it had before its element went away.
    const chemin: EventTarget[] = []
    for (let n: Node | null = element; n; n = n.parentNode) chemin.push(n)
    const clic = new MouseEvent('click', { bubbles: true, cancelable: true })
    Object.defineProperty(clic, 'composedPath', { value: () => chemin })
    element.remove()
    document.dispatchEvent(clic)
    await barre.vm.$nextTick()
    expect(visibles()).toEqual(['toolPanelCalc'])
  })

  it('keeps what the panels hold when they close and open again', async () => {
    await monter()
    await bouton('Calc').trigger('click')
    for (const texte of ['4', '2']) {
      const touche = [...panneau('toolPanelCalc').querySelectorAll('.calcKey')].find((k) => k.textContent?.trim() === texte)
      await cliquerSur(touche as Element)
    }
    await bouton('Hamon').trigger('click')
    const champ = panneau('toolPanelHamon').querySelector('.hamonDateInput') as HTMLInputElement
    champ.value = '15/01/2025'
    champ.dispatchEvent(new Event('input'))
    await bouton('Hamon').trigger('click')
    await bouton('Calc').trigger('click')
    expect(panneau('toolPanelCalc').querySelector('.calcDisplay')?.textContent).toBe('42')
    await bouton('Hamon').trigger('click')
    expect((panneau('toolPanelHamon').querySelector('.hamonDateInput') as HTMLInputElement).value).toBe('15/01/2025')
  })

  it('gives the calculator the keyboard only while its panel is open, and closes it on its Escape', async () => {
    await monter()
    const taper = async (key: string) => {
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }))
      await barre.vm.$nextTick()
    }
    const affichage = () => panneau('toolPanelCalc').querySelector('.calcDisplay')?.textContent
    await taper('5')
    expect(affichage()).toBe('0')
    await bouton('Calc').trigger('click')
    await taper('5')
    expect(affichage()).toBe('5')
    await taper('Escape')
    expect(visibles()).toEqual([])
    await taper('6')
    expect(affichage()).toBe('5')
  })

  it('locks the page scroll while a panel is open', async () => {
    await monter()
    await bouton('CRM').trigger('click')
    expect(document.body.style.position).toBe('fixed')
    await bouton('Calc').trigger('click')
    expect(document.body.style.position).toBe('fixed')
    await bouton('Calc').trigger('click')
    expect(document.body.style.position).toBe('')
  })

  it('stops listening to clicks once removed', async () => {
    await monter()
    await bouton('CRM').trigger('click')
    const retrait = vi.spyOn(document, 'removeEventListener')
    barre.unmount()
    expect(retrait).toHaveBeenCalledWith('click', expect.any(Function))
    await monter()
  })
})
