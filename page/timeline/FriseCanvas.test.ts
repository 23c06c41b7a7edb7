import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount, type VueWrapper } from '@vue/test-utils'
import { nextTick, reactive } from 'vue'
import { dayFromYMD } from '../domain/days'
import { useThemeStore } from '../ui/theme'
import FriseCanvas from './FriseCanvas.vue'
import * as dessin from './friseDraw'
import * as modele from './friseModel'

// Every draw goes through dessinerFrise: the spy records its progress and palette.
vi.mock('./friseDraw', async (importOriginal) => {
  const original = await importOriginal<typeof import('./friseDraw')>()
  return { ...original, dessinerFrise: vi.fn(original.dessinerFrise) }
})
const dessins = vi.mocked(dessin.dessinerFrise)

// Every model goes through construireModele: the spy counts the builds.
vi.mock('./friseModel', async (importOriginal) => {
  const original = await importOriginal<typeof import('./friseModel')>()
  return { ...original, construireModele: vi.fn(original.construireModele) }
})
const constructions = vi.mocked(modele.construireModele)
const progres = (): number[] => dessins.mock.calls.map((c) => c[4].p)

// A 2D context that records the calls that size and clear the picture, and measures 6 px a character.
class ContexteFactice {
  appels: string[] = []
  font = ''
  fillStyle = ''
  strokeStyle = ''
  lineWidth = 1
  lineCap = 'butt'
  textAlign = 'start'
  textBaseline = 'alphabetic'
  globalAlpha = 1
  measureText(texte: string) {
    return { width: Array.from(texte).length * 6 }
  }
  setTransform(...args: number[]) {
    this.appels.push(`setTransform(${args.join(',')})`)
  }
  scale() {
    this.appels.push('scale')
  }
  clearRect() {
    this.appels.push('clearRect')
  }
  beginPath() {}
  moveTo() {}
  lineTo() {}
  arcTo() {}
  arc() {}
  closePath() {}
  fill() {}
  stroke() {}
  fillText() {}
  setLineDash() {}
}

// Animation frames and the clock under the test's control.
let horloge = 0
let images = new Map<number, FrameRequestCallback>()
let prochaineImage = 1
function image(): void {
  horloge += 16
  const enAttente = [...images.values()]
  images = new Map()
  for (const rappel of enAttente) rappel(horloge)
}
function images_(n: number): void {
  for (let i = 0; i < n; i++) image()
}

// Resize observers and the pixel-ratio query, reported by hand.
let observateurs: { rappel: () => void; observes: Element[]; deconnecte: boolean }[] = []
let requetes: { media: string; ecouteurs: Set<() => void> }[] = []

let contexte: ContexteFactice
let largeurRendue = 600
let assignationsLargeur = 0

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] })
  horloge = 0
  images = new Map()
  observateurs = []
  requetes = []
  dessins.mockClear()
  constructions.mockClear()
  largeurRendue = 600
  assignationsLargeur = 0
  contexte = new ContexteFactice()
  vi.spyOn(performance, 'now').mockImplementation(() => horloge)
  vi.stubGlobal('requestAnimationFrame', (rappel: FrameRequestCallback) => {
    images.set(prochaineImage, rappel)
    return prochaineImage++
  })
  vi.stubGlobal('cancelAnimationFrame', (id: number) => images.delete(id))
  vi.stubGlobal(
    'ResizeObserver',
    class {
      entree: (typeof observateurs)[number]
      constructor(rappel: () => void) {
        this.entree = { rappel, observes: [], deconnecte: false }
        observateurs.push(this.entree)
      }
      observe(el: Element) {
        this.entree.observes.push(el)
      }
      disconnect() {
        this.entree.deconnecte = true
      }
    },
  )
  vi.stubGlobal('matchMedia', (media: string) => {
    const requete = { media, ecouteurs: new Set<() => void>() }
    requetes.push(requete)
    return {
      media,
      matches: true,
      addEventListener: (_: string, f: () => void) => requete.ecouteurs.add(f),
      removeEventListener: (_: string, f: () => void) => requete.ecouteurs.delete(f),
    }
  })
  Object.defineProperty(window, 'devicePixelRatio', { value: 1, configurable: true })
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(() => contexte as unknown as CanvasRenderingContext2D)
  vi.spyOn(HTMLCanvasElement.prototype, 'getBoundingClientRect').mockImplementation(
    () => ({ width: largeurRendue, height: 96 }) as DOMRect,
  )
  document.documentElement.removeAttribute('style')
})

afterEach(() => {
  vi.useRealTimers()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

const E = dayFromYMD(2024, 1, 1)

function donnees() {
  return reactive({
    dateEffet: E as number | null,
    periodes: [
      { type: 'auto', debut: '01/01/2021', fin: '01/06/2022', indicatif: 'Axa', echeance: '01/03', immat: '' },
      { type: 'auto', debut: '01/07/2022', fin: '01/01/2024', indicatif: '', echeance: '', immat: '' },
    ],
    sinistres: [{ type: 'Matériel', date: '12/03/2022', resp: '100%' }],
  })
}

let wrappers: VueWrapper[] = []
afterEach(() => {
  for (const w of wrappers) w.unmount()
  wrappers = []
})

function monter(d = donnees()) {
  const w = mount(FriseCanvas, {
    props: { dateEffet: d.dateEffet, totalMonths: 36, periodes: d.periodes, sinistres: d.sinistres },
    attachTo: document.body,
  })
  wrappers.push(w)
  const el = w.find('canvas').element as HTMLCanvasElement
  let largeur = el.width
  Object.defineProperty(el, 'width', {
    get: () => largeur,
    set: (v: number) => {
      assignationsLargeur++
      largeur = v
    },
  })
  return { w, d, el }
}

// Mounting waits one frame, then the animation draws a frame at a time for 500 ms.
function finirAnimation(): void {
  images_(40)
}

describe('grow animation', () => {
  it('starts on the frame after mounting, grows with an ease-out cubic and ends at p = 1', () => {
    monter()
    expect(progres()).toEqual([])
    image()
    expect(progres()).toEqual([])
    images_(3)
    const t = (ms: number) => 1 - (1 - ms / 500) ** 3
    expect(progres().map((p) => p.toFixed(6))).toEqual([16, 32, 48].map((ms) => t(ms).toFixed(6)))
    finirAnimation()
    expect(progres().at(-1)).toBe(1)
    expect(progres().filter((p) => p === 1).length).toBe(1)
  })

  it('builds the model once for the whole animation; the frames only paint it', () => {
    monter()
    image()
    finirAnimation()
    expect(progres().length).toBeGreaterThan(20)
    expect(constructions).toHaveBeenCalledTimes(1)
  })

  it('takes the new colours in its next frames when dark mode switches while it runs', async () => {
    monter()
    image()
    images_(3)
    useThemeStore().toggle()
    await nextTick()
    dessins.mockClear()
    finirAnimation()
    expect(dessins.mock.calls.every((c) => c[3].piste === 'rgba(255,255,255,0.14)')).toBe(true)
    expect(progres().at(-1)).toBe(1)
    expect(constructions).toHaveBeenCalledTimes(1)
  })

  it('a newer animation stops the older one', async () => {
    const { w } = monter()
    images_(5)
    await w.setProps({ totalMonths: 24 })
    vi.advanceTimersByTime(80)
    finirAnimation()
    // One run of frames only after the restart: the older one never reaches its end.
    expect(progres().filter((p) => p === 1).length).toBe(1)
  })
})

describe('backing store', () => {
  // The fixture's note below the bar and its claim label make the strip 103 px high.
  it.each<[number, number, number, number]>([
    [1, 600, 600, 103],
    [2, 600, 1200, 206],
    [2, 300.6, 602, 206],
    [1.5, 333, 500, 155],
  ])('at ratio %s and width %s it holds %s x %s pixels', (ratio, largeur, px, py) => {
    Object.defineProperty(window, 'devicePixelRatio', { value: ratio, configurable: true })
    largeurRendue = largeur
    const { el } = monter()
    image()
    finirAnimation()
    expect([el.width, el.height]).toEqual([px, py])
    expect([el.style.width, el.style.height]).toEqual(['100%', '103px'])
    expect(contexte.appels).toContain(`setTransform(${ratio},0,0,${ratio},0,0)`)
    expect(contexte.appels).not.toContain('scale')
  })

  it('is reallocated only when its size changes, and cleared at each draw', async () => {
    const { el } = monter()
    image()
    finirAnimation()
    const assignees = assignationsLargeur
    const effacements = contexte.appels.filter((a) => a === 'clearRect').length
    useThemeStore().toggle()
    await nextTick()
    expect(assignationsLargeur).toBe(assignees)
    expect(contexte.appels.filter((a) => a === 'clearRect').length).toBe(effacements + 1)
    expect(el.width).toBe(600)
  })

  it('draws nothing without an effective date and keeps the previous picture', async () => {
    const d = donnees()
    const { w } = monter(d)
    image()
    finirAnimation()
    const avant = dessins.mock.calls.length
    await w.setProps({ dateEffet: null })
    vi.advanceTimersByTime(80)
    finirAnimation()
    expect(dessins.mock.calls.length).toBe(avant)
  })
})

describe('redraw triggers', () => {
  async function pret() {
    const m = monter()
    image()
    finirAnimation()
    dessins.mockClear()
    constructions.mockClear()
    return m
  }

  it('a note change redraws once at p = 1, 80 ms later', async () => {
    const { d } = await pret()
    d.periodes[0].indicatif = 'Maif'
    await nextTick()
    vi.advanceTimersByTime(79)
    expect(progres()).toEqual([])
    vi.advanceTimersByTime(1)
    expect(progres()).toEqual([1])
    finirAnimation()
    expect(progres()).toEqual([1])
    expect(constructions).toHaveBeenCalledTimes(1)
  })

  it.each<[string, (d: ReturnType<typeof donnees>) => void]>([
    ['an end date', (d) => (d.periodes[1].fin = '01/12/2023')],
    ['a type', (d) => (d.periodes[1].type = 'moto')],
    ['a plate', (d) => (d.periodes[1].immat = 'AB-123-CD')],
  ])('a change of %s makes the bars grow again 80 ms later', async (_, changer) => {
    const { d } = await pret()
    changer(d)
    await nextTick()
    vi.advanceTimersByTime(80)
    expect(progres()).toEqual([])
    image()
    expect(progres()[0]).toBeLessThan(1)
    finirAnimation()
    expect(progres().at(-1)).toBe(1)
    expect(progres().length).toBeGreaterThan(20)
    expect(constructions).toHaveBeenCalledTimes(1)
  })

  it.each<[string, (d: ReturnType<typeof donnees>) => void]>([
    ['an anniversary', (d) => (d.periodes[0].echeance = '01/04')],
    ['a claim date', (d) => (d.sinistres[0].date = '13/03/2022')],
    ['a claim responsibility', (d) => (d.sinistres[0].resp = '50%')],
  ])('a change of %s redraws at p = 1 without growing', async (_, changer) => {
    const { d } = await pret()
    changer(d)
    await nextTick()
    vi.advanceTimersByTime(80)
    finirAnimation()
    expect(progres()).toEqual([1])
  })

  it('ignores a change of a field it does not show', async () => {
    const { d } = await pret()
    ;(d.periodes[0] as Record<string, unknown>).autre = 'x'
    ;(d.sinistres[0] as Record<string, unknown>).note = 'y'
    await nextTick()
    vi.advanceTimersByTime(200)
    finirAnimation()
    expect(progres()).toEqual([])
  })

  it('runs only the later of two data changes within 80 ms', async () => {
    const { d } = await pret()
    d.periodes[1].fin = '01/12/2023'
    await nextTick()
    vi.advanceTimersByTime(50)
    d.periodes[0].indicatif = 'Maif'
    await nextTick()
    vi.advanceTimersByTime(80)
    finirAnimation()
    expect(progres()).toEqual([1])
  })

  // Edits landing while the bars grow or while a redraw waits, as when a broker tabs through a
  // row: whatever the timing, the last picture is the model of the final data.
  type Etape = { attente: number; edit: (d: ReturnType<typeof donnees>) => void }
  const fin = (d: ReturnType<typeof donnees>) => (d.periodes[1].fin = '01/12/2023')
  const echeance = (d: ReturnType<typeof donnees>) => (d.periodes[1].echeance = '15/04')
  const note = (d: ReturnType<typeof donnees>) => (d.periodes[1].indicatif = 'MAAF')
  const debut = (d: ReturnType<typeof donnees>) => (d.periodes[0].debut = '01/03/2021')
  const sequences: [string, Etape[]][] = [
    ['an anniversary typed while the bars grow', [{ attente: 0, edit: fin }, { attente: 200, edit: echeance }]],
    ['an end date then its anniversary within 80 ms, during an earlier grow', [
      { attente: 0, edit: debut }, { attente: 150, edit: fin }, { attente: 30, edit: echeance }]],
    ['a note typed during the first grow', [{ attente: 0, edit: note }]],
    ['a note, then an anniversary, each while a redraw waits', [
      { attente: 0, edit: fin }, { attente: 90, edit: note }, { attente: 40, edit: echeance }]],
  ]
  for (const [nom, etapes] of sequences) {
    it(`draws the final data last: ${nom}`, async () => {
      const m = monter()
      image()
      for (const e of etapes) {
        vi.advanceTimersByTime(e.attente)
        images_(Math.floor(e.attente / 16))
        e.edit(m.d)
        await nextTick()
      }
      vi.advanceTimersByTime(200)
      finirAnimation()
      const dernier = dessins.mock.calls.at(-1)
      expect(dernier?.[4].p).toBe(1)
      monter(reactive(JSON.parse(JSON.stringify(m.d))))
      dessins.mockClear()
      image()
      finirAnimation()
      // Compared as text: the model also holds the period records it was built from.
      expect(JSON.stringify(dernier?.[1])).toBe(JSON.stringify(dessins.mock.calls.at(-1)?.[1]))
    })
  }

  it('repaints at once when dark mode switches, with the dark colours and no animation', async () => {
    document.documentElement.style.setProperty('--red', '#ff0000')
    await pret()
    useThemeStore().toggle()
    await nextTick()
    expect(progres()).toEqual([1])
    expect(dessins.mock.calls[0][3].piste).toBe('rgba(255,255,255,0.14)')
    expect(dessins.mock.calls[0][3].niveaux.totale).toBe('#ff0000')
    finirAnimation()
    expect(progres()).toEqual([1])
  })

  it('follows its width: the first report is ignored, an unchanged width too', async () => {
    const { el } = await pret()
    const observateur = observateurs[0]
    expect(observateur.observes).toEqual([el, el.parentElement])
    largeurRendue = 500
    observateur.rappel()
    expect(progres()).toEqual([])
    observateur.rappel()
    expect(progres()).toEqual([1])
    expect(el.width).toBe(500)
    observateur.rappel()
    expect(progres()).toEqual([1])
  })

  it('stops a running animation when the width changes', async () => {
    monter()
    image()
    images_(3)
    observateurs[0].rappel()
    largeurRendue = 450
    observateurs[0].rappel()
    dessins.mockClear()
    finirAnimation()
    expect(progres()).toEqual([])
  })

  it('redraws 120 ms after the last window resize', async () => {
    await pret()
    window.dispatchEvent(new Event('resize'))
    vi.advanceTimersByTime(100)
    window.dispatchEvent(new Event('resize'))
    vi.advanceTimersByTime(119)
    expect(progres()).toEqual([])
    vi.advanceTimersByTime(1)
    expect(progres()).toEqual([1])
  })

  it('redraws when the pixel ratio changes, then watches the new ratio', async () => {
    await pret()
    expect(requetes.map((r) => r.media)).toEqual(['(resolution: 1dppx)'])
    Object.defineProperty(window, 'devicePixelRatio', { value: 2, configurable: true })
    for (const f of [...requetes[0].ecouteurs]) f()
    expect(progres()).toEqual([1])
    expect(requetes[0].ecouteurs.size).toBe(0)
    expect(requetes.map((r) => r.media)).toEqual(['(resolution: 1dppx)', '(resolution: 2dppx)'])
    expect(requetes[1].ecouteurs.size).toBe(1)
  })
})

describe('removal', () => {
  it('leaves no timer, frame, observer or listener behind', async () => {
    const retraits = vi.spyOn(window, 'removeEventListener')
    const { w, d } = monter()
    image()
    images_(2)
    d.periodes[0].indicatif = 'Maif'
    await nextTick()
    window.dispatchEvent(new Event('resize'))
    w.unmount()
    wrappers = []
    expect(vi.getTimerCount()).toBe(0)
    dessins.mockClear()
    vi.advanceTimersByTime(1000)
    finirAnimation()
    expect(progres()).toEqual([])
    expect(images.size).toBe(0)
    expect(observateurs[0].deconnecte).toBe(true)
    expect(requetes[0].ecouteurs.size).toBe(0)
    expect(retraits.mock.calls.some((c) => c[0] === 'resize')).toBe(true)
  })

  it('cancels the first animation when removed before it starts', () => {
    const { w } = monter()
    w.unmount()
    wrappers = []
    finirAnimation()
    expect(progres()).toEqual([])
  })
})

describe('printed sheet', () => {
  it('draws once at mount, fully grown, 1.25 times narrower at 3.75 device pixels per CSS pixel, in the light colours, shown as an image', async () => {
    useThemeStore().toggle()
    const d = donnees()
    const w = mount(FriseCanvas, {
      props: { dateEffet: d.dateEffet, totalMonths: 36, periodes: d.periodes, sinistres: d.sinistres, impression: true },
      attachTo: document.body,
    })
    wrappers.push(w)
    const el = w.find('canvas').element as HTMLCanvasElement
    expect(progres()).toEqual([1])
    // 600 CSS pixels wide: drawn for 480, at 3.75 pixels each, so that it prints 1.25 times larger
    expect(el.width).toBe(1800)
    expect(contexte.appels).toContain('setTransform(3.75,0,0,3.75,0,0)')
    expect(dessins.mock.calls[0][3].piste).toBe('rgba(0,0,0,0.07)')
    // the sheet prints the picture, not the canvas
    await nextTick()
    expect(w.find('img.wsFriseImage').attributes('src')).toMatch(/^data:image\/png/)
    expect(w.find('canvas').classes()).toContain('wsFriseCanvasImprimee')
    finirAnimation()
    expect(progres()).toEqual([1])
  })
})
