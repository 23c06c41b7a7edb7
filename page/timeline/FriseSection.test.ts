import { beforeEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import { nextTick, reactive } from 'vue'
import { type Day, dayFromYMD } from '../domain/days'
import { useConfigStore } from '../stores/configStore'
import type { Workspace } from '../workspace/workspaceTypes'
import FriseCanvas from './FriseCanvas.vue'
import FriseSection from './FriseSection.vue'
import FriseTotal from './FriseTotal.vue'

beforeEach(() => {
  vi.stubGlobal('requestAnimationFrame', () => 0)
  vi.stubGlobal('cancelAnimationFrame', () => {})
})

const E = dayFromYMD(2024, 1, 1)
const p = (debut: string, fin: string, extra: Record<string, string> = {}) => ({
  type: 'auto',
  debut,
  fin,
  indicatif: '',
  echeance: '',
  immat: '',
  ...extra,
})

const SINISTRES_AUTO = [{ type: 'Vol', date: '01/02/2022', resp: null }]
const SINISTRES_MOTO = [{ type: 'Matériel', date: '01/03/2023', resp: '50%' }]

function espace(data: Record<string, unknown>, options: { dateEffet?: Day | null; motoMode?: boolean } = {}): Workspace {
  return reactive({
    id: 'ws1',
    label: 'Nouveau',
    ref: '',
    dateEffet: options.dateEffet === undefined ? E : options.dateEffet,
    motoMode: options.motoMode ?? false,
    modeAN: false,
    saveState: 'local',
    data,
    lastActivated: 0,
  }) as Workspace
}

function monter(ws: Workspace) {
  return mount(FriseSection, { props: { ws }, global: { stubs: { FriseCanvas: true, FriseTotal: true } } })
}

const bandes = (w: ReturnType<typeof monter>) => w.findAllComponents(FriseCanvas).map((c) => c.props())
const totaux = (w: ReturnType<typeof monter>) => w.findAllComponents(FriseTotal).map((c) => c.props())

describe('layouts', () => {
  it('without effective date shows only the hint, even with periods', () => {
    const w = monter(espace({ periodes: [p('01/01/2020', '01/01/2024')] }, { dateEffet: null }))
    expect(w.find('.wsFriseHint').text()).toBe("Renseignez la date d'effet pour afficher la frise.")
    expect(w.findAll('.wsFriseBlock').length).toBe(1)
    expect(bandes(w)).toEqual([])
    expect(totaux(w)).toEqual([])
  })

  it('in moto mode shows a car and a motorcycle block, both over the moto window', () => {
    useConfigStore().replaceConfig({ talvera: { ri_mois: { auto: 36, moto: 24 } } })
    const ws = espace(
      { periodes: [p('01/01/2020', '01/01/2024', { immat: 'AB-123-CD' })], corrections: { sinistres_saisis: SINISTRES_AUTO, sinistres_saisis_moto: SINISTRES_MOTO } },
      { motoMode: true },
    )
    const w = monter(ws)
    expect(w.findAll('.wsFriseTitle').map((t) => t.text())).toEqual(['Auto — 24 mois', 'Moto — 24 mois'])
    expect(bandes(w).map((b) => [b.filterType, b.totalMonths, b.sinistres, b.immatFilter, b.barColor])).toEqual([
      ['auto', 24, SINISTRES_AUTO, null, '#10b981'],
      ['moto', 24, SINISTRES_MOTO, null, '#10b981'],
    ])
    expect(totaux(w).map((t) => [t.filterType, t.totalMonths])).toEqual([
      ['auto', 24],
      ['moto', 24],
    ])
    expect(w.find('.wsFriseLegend').exists()).toBe(false)
  })

  it('splits a history by plate, with a green strip for the periods without plate', () => {
    const ws = espace({
      periodes: [
        p('01/01/2020', '01/01/2021', { immat: 'AB-123-CD' }),
        p('01/01/2021', '01/01/2022', { immat: 'ab-123-cd ' }),
        p('01/01/2022', '01/01/2024'),
      ],
      corrections: { sinistres_saisis: SINISTRES_AUTO },
    })
    const w = monter(ws)
    expect(w.findAll('.wsFriseTitle').map((t) => t.text())).toEqual(['Frise antécédents — 36 mois'])
    expect(w.findAll('.wsFriseLegendItem').map((i) => i.text())).toEqual(['AB-123-CD', 'Autres'])
    expect(w.findAll('.wsFriseLegendDot').map((d) => (d.element as HTMLElement).style.background)).toEqual(['#6366f1', '#10b981'])
    expect(w.findAll('.wsFriseVehicleLabel').map((l) => l.text())).toEqual(['● AB-123-CD'])
    expect(bandes(w).map((b) => [b.immatFilter, b.barColor, b.sinistres, b.filterType])).toEqual([
      ['AB-123-CD', '#6366f1', SINISTRES_AUTO, null],
      ['_DEFAULT_', '#10b981', [], null],
    ])
    expect(totaux(w).map((t) => [t.filterType, t.totalMonths])).toEqual([[null, 36]])
  })

  it('puts a claim on the plate covered on its day, and keeps one vehicle row for a single plate', () => {
    const deux = monter(
      espace({
        periodes: [p('01/01/2020', '01/01/2021', { immat: 'AB-123-CD' }), p('01/01/2021', '01/01/2024', { immat: 'EF-456-GH' })],
        corrections: { sinistres_saisis: SINISTRES_AUTO },
      }),
    )
    expect(bandes(deux).map((b) => [b.immatFilter, b.barColor, b.sinistres])).toEqual([
      ['AB-123-CD', '#6366f1', []],
      ['EF-456-GH', '#f59e0b', SINISTRES_AUTO],
    ])
    expect(deux.findAll('.wsFriseLegendItem').map((i) => i.text())).toEqual(['AB-123-CD', 'EF-456-GH'])

    const une = monter(espace({ periodes: [p('01/01/2020', '01/01/2021', { immat: 'AB-123-CD' }), p('01/01/2021', '01/01/2024', { immat: 'AB-123-CD' })] }))
    expect(une.findAll('.wsFriseVehicleRow').length).toBe(1)
    expect(bandes(une).map((b) => b.immatFilter)).toEqual(['AB-123-CD'])
  })

  it('without plates shows one plain strip with the car claims', () => {
    const w = monter(espace({ periodes: [p('01/01/2020', '01/01/2024')], corrections: { sinistres_saisis: SINISTRES_AUTO } }))
    expect(bandes(w).map((b) => [b.immatFilter, b.filterType, b.barColor, b.sinistres, b.totalMonths])).toEqual([
      [null, null, '#10b981', SINISTRES_AUTO, 36],
    ])
    expect(w.find('.wsFriseLegend').exists()).toBe(false)
  })

  it('ignores a plate on a row lacking a date', () => {
    const w = monter(espace({ periodes: [p('01/01/2020', '', { immat: 'AB-123-CD' }), p('01/01/2020', '01/01/2024')] }))
    expect(bandes(w).map((b) => b.immatFilter)).toEqual([null])
  })
})

describe('end dates', () => {
  it.each<[Day, number, string, string]>([
    [E, 36, '01/01/2021', '01/01/2024'],
    [dayFromYMD(2024, 2, 29), 36, '01/03/2021', '29/02/2024'],
  ])('for %s over %s months read %s and %s', (dateEffet, mois, debut, fin) => {
    useConfigStore().replaceConfig({ talvera: { ri_mois: { auto: mois } } })
    const w = monter(espace({ periodes: [] }, { dateEffet }))
    expect(w.findAll('.wsFriseEdges span').map((s) => s.text())).toEqual([debut, fin])
  })
})

describe('stored data', () => {
  it.each<[string, Record<string, unknown>]>([
    ['periods that are not a list', { periodes: 'abc', corrections: [] }],
    ['null rows and claims that are not a list', { periodes: [null, 4, p('01/01/2020', '01/01/2024')], corrections: { sinistres_saisis: 'x' } }],
    ['corrections that are not an object', { periodes: [p('01/01/2020', '01/01/2024')], corrections: 'texte' }],
  ])('reads %s without failing', (_, data) => {
    const w = monter(espace(data))
    expect(bandes(w).length).toBe(1)
    expect(bandes(w)[0].sinistres).toEqual([])
    expect(Array.isArray(bandes(w)[0].periodes) && (bandes(w)[0].periodes as unknown[]).length).toBe(20)
  })

  it('draws the rows without writing them into the case', async () => {
    const ws = espace({ periodes: [p('01/01/2020', '01/01/2024'), { debut: '01/01/2019' }] })
    const w = monter(ws)
    await nextTick()
    expect((bandes(w)[0].periodes as unknown[]).length).toBe(20)
    expect(ws.data.periodes).toEqual([p('01/01/2020', '01/01/2024'), { debut: '01/01/2019' }])
  })

  it('follows a replaced data object and a change of mode at once', async () => {
    const ws = espace({ periodes: [] })
    const w = monter(ws)
    ws.data = { periodes: [p('01/01/2020', '01/01/2024', { immat: 'AB-123-CD' })] }
    await nextTick()
    expect(bandes(w).map((b) => b.immatFilter)).toEqual(['AB-123-CD'])
    ws.motoMode = true
    await nextTick()
    expect(bandes(w).map((b) => b.filterType)).toEqual(['auto', 'moto'])
  })
})
