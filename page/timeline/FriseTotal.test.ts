import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount, type VueWrapper } from '@vue/test-utils'
import { nextTick, reactive } from 'vue'
import { type Day, dayFromYMD } from '../domain/days'
import type { FiltreType } from '../domain/coverage'
import { useConfigStore } from '../stores/configStore'
import FriseTotal from './FriseTotal.vue'

let images = new Map<number, FrameRequestCallback>()
let prochaine = 1
function image(): void {
  const enAttente = [...images.values()]
  images = new Map()
  for (const f of enAttente) f(0)
}
function toutesLesImages(): void {
  for (let i = 0; i < 100 && images.size > 0; i++) image()
}

beforeEach(() => {
  images = new Map()
  vi.stubGlobal('requestAnimationFrame', (f: FrameRequestCallback) => {
    images.set(prochaine, f)
    return prochaine++
  })
  vi.stubGlobal('cancelAnimationFrame', (id: number) => images.delete(id))
})

let montes: VueWrapper[] = []
afterEach(() => {
  for (const w of montes) w.unmount()
  montes = []
  vi.unstubAllGlobals()
})

const E = dayFromYMD(2024, 1, 1)
const p = (debut: string, fin: string, type = 'auto') => ({ type, debut, fin, indicatif: '', echeance: '', immat: '' })

function monter(periodes: unknown[], options: { filtre?: FiltreType; mois?: number; effet?: Day | null } = {}) {
  const w = mount(FriseTotal, {
    props: { periodes, dateEffet: options.effet === undefined ? E : options.effet, filterType: options.filtre ?? null, totalMonths: options.mois ?? 36 },
  })
  montes.push(w)
  return w
}

const texte = (w: VueWrapper, selecteur: string) => (w.find(selecteur).exists() ? w.find(selecteur).text() : null)
const lignes = (w: VueWrapper) => w.findAll('.wsFriseTotalLigne').map((l) => l.text().replace(/\s+/g, ' '))
const badges = (w: VueWrapper) => w.findAll('.wsGapBadge').map((b) => b.text())

const HISTOIRE = [p('01/01/2020', '31/12/2021'), p('01/01/2022', '31/12/2022'), p('15/02/2023', '31/12/2023', 'moto')]

describe('counter', () => {
  it.each<[string, unknown[], number[]]>([
    // 36 months: steps of 2, 18 frames.
    ['36 months', [p('01/01/2020', '01/01/2024')], Array.from({ length: 18 }, (_, i) => 2 * (i + 1))],
    ['7 months', [p('01/06/2023', '01/01/2024')], [1, 2, 3, 4, 5, 6, 7]],
    ['35 months', HISTOIRE, [2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 35]],
  ])('counts %s up frame by frame', async (_, periodes, etapes) => {
    const w = monter(periodes)
    const vus: string[] = []
    expect(texte(w, '.wsFriseTotalMois')).toBe('0\u2009mois')
    while (images.size > 0) {
      image()
      await nextTick()
      vus.push(texte(w, '.wsFriseTotalMois') ?? '')
    }
    expect(vus).toEqual(etapes.map((n) => `${n}\u2009mois`))
  })

  // Laid out from the start but hidden, so that what follows keeps its place when the count ends.
  it('shows the second line, badges and alert only once the count has ended, their place held from the start', async () => {
    const w = monter([p('01/01/2020', '30/06/2021')])
    const caches = () => w.findAll('.enAttente').map((e) => e.classes().filter((c) => c !== 'enAttente').join(' '))
    expect(caches()).toEqual([
      'wsFriseTotalDetail',
      'wsFriseTotalLigne wsFriseTotalInterruption',
      'wsGapBadges',
      'wsGapAlerte',
    ])
    expect(w.find('.wsFriseTotalMois').text()).toBe('0\u2009mois')
    toutesLesImages()
    await nextTick()
    expect(caches()).toEqual([])
    expect(w.find('.wsFriseTotalInterruption').exists()).toBe(true)
    expect(w.find('.wsGapAlerte').exists()).toBe(true)
  })

  it('starts again from 0 when its inputs change, stopping the older count', async () => {
    const periodes = reactive([p('01/01/2020', '01/01/2024')])
    const w = monter(periodes)
    image()
    image()
    await nextTick()
    expect(texte(w, '.wsFriseTotalMois')).toBe('4\u2009mois')
    periodes[0].debut = '01/06/2023'
    await nextTick()
    expect(texte(w, '.wsFriseTotalMois')).toBe('0\u2009mois')
    toutesLesImages()
    await nextTick()
    expect(texte(w, '.wsFriseTotalMois')).toBe('7\u2009mois')
  })

  it('leaves no frame pending once removed', () => {
    const w = monter([p('01/01/2020', '01/01/2024')])
    image()
    w.unmount()
    montes = []
    expect(images.size).toBe(0)
  })
})

describe('totals once counted', () => {
  async function fini(periodes: unknown[], options = {}) {
    const w = monter(periodes, options)
    toutesLesImages()
    await nextTick()
    return w
  }

  it('shows the example history: reliquat, missing months and two gap badges', async () => {
    const w = await fini(HISTOIRE)
    expect(lignes(w)).toEqual(['Couverture : 35 mois — 33 mois pleins + 46j reliquat → +2', 'Interruption : 1 mois'])
    expect(w.find('.wsFriseTotalManquants').attributes('style')).toContain('var(--amber)')
    expect(badges(w)).toEqual(['31/12/2022 → 15/02/2023 (1 mois et 15 j)', '31/12/2023 → 01/01/2024 (1 j)'])
    expect(w.find('.wsGapBadge-final').exists()).toBe(false)
    expect(w.find('.wsGapAlerte').exists()).toBe(false)
  })

  it.each<[string, string, string]>([
    ['13 remaining days', '14/06/2022', 'Couverture : 5 mois — 5 mois pleins + 13j reliquat non comptabilisé'],
    ['15 remaining days', '16/06/2022', 'Couverture : 6 mois — 5 mois pleins + 15j reliquat → +1'],
    ['no remaining day', '01/06/2022', 'Couverture : 5 mois'],
  ])('with %s the first line reads as the rule says', async (_, fin, ligne) => {
    const w = await fini([p('01/01/2022', fin)])
    expect(lignes(w)[0]).toBe(ligne)
  })

  it('shows the missing months in green when none is missing', async () => {
    const w = await fini([p('01/01/2020', '01/01/2024')])
    expect(lignes(w)[1]).toBe('Interruption : 0 mois')
    expect(w.find('.wsFriseTotalManquants').attributes('style')).toContain('var(--green)')
    expect(badges(w)).toEqual([])
  })

  it('shows nothing at all without a readable period', async () => {
    const w = await fini([p('', ''), p('31/02/2022', '01/03/2022'), null])
    expect(w.find('.wsFriseTotal').exists()).toBe(false)
  })

  it.each<[string, string, boolean]>([
    ['exactly the threshold', '01/01/2022', false],
    ['one day more', '31/12/2021', true],
  ])('a final gap of %s turns its badge red and adds the alert: %s', async (_, fin, alerte) => {
    const w = await fini([p('01/01/2020', fin)])
    const dernier = w.findAll('.wsGapBadge').at(-1)
    expect(dernier?.classes().includes('wsGapBadge-final')).toBe(alerte)
    expect(w.find('.wsGapAlerte').exists()).toBe(alerte)
    if (alerte) {
      expect(dernier?.attributes('title')).toBe(
        "Interruption de plus de 24 mois courant jusqu'à la date d'effet → perte du bonus (coefficient ramené à 1,00). Sans effet sur un malus.",
      )
      expect(w.find('.wsGapAlerte').text()).toBe(
        "Interruption de plus de 24 mois jusqu'à la date d'effet — perte du bonus (CRM à 1,00)",
      )
    }
  })

  it('shows a cover that ended before the window: its missing months, its badge and the alert', async () => {
    const w = await fini([p('01/01/2015', '31/12/2019')])
    expect(lignes(w)).toEqual(['Couverture : 0 mois', 'Interruption : 36 mois'])
    expect(badges(w)).toEqual(['31/12/2019 → 01/01/2024 (48 mois et 1 j)'])
    expect(w.find('.wsGapBadge').classes()).toContain('wsGapBadge-final')
    expect(w.find('.wsGapAlerte').exists()).toBe(true)
  })

  it('uses the saved thresholds, never the defaults', async () => {
    useConfigStore().replaceConfig({ talvera: { frise: { interruption_mois: 12, reliquat_jours: 10 } } })
    const w = await fini([p('01/01/2022', '14/06/2022')])
    expect(lignes(w)[0]).toBe('Couverture : 6 mois — 5 mois pleins + 13j reliquat → +1')
    expect(w.find('.wsGapAlerte').text()).toBe("Interruption de plus de 12 mois jusqu'à la date d'effet — perte du bonus (CRM à 1,00)")
  })

  it('follows a change of the saved thresholds', async () => {
    const w = await fini([p('01/01/2020', '30/06/2022')])
    expect(w.find('.wsGapAlerte').exists()).toBe(false)
    useConfigStore().replaceConfig({ talvera: { frise: { interruption_mois: 12 } } })
    await nextTick()
    toutesLesImages()
    await nextTick()
    expect(w.find('.wsGapAlerte').exists()).toBe(true)
  })

  it('counts only the periods of its type', async () => {
    const w = await fini(HISTOIRE, { filtre: 'moto', mois: 24 })
    expect(lignes(w)[0]).toBe('Couverture : 11 mois — 10 mois pleins + 16j reliquat → +1')
    expect(badges(w)).toEqual(['01/01/2022 → 15/02/2023 (13 mois et 14 j)', '31/12/2023 → 01/01/2024 (1 j)'])
  })
})
