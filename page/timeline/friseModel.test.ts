import fc from 'fast-check'
import { describe, expect, it } from 'vitest'
import { type Day, dayFromYMD } from '../domain/days'
import { formatDateFR } from '../domain/formats'
import { construireModele, type EntreesFrise, largeurBande, type ModeleFrise, sinistresParPlaque } from './friseModel'
import { disposition } from './friseLayout'

// 6 px per character in every font: an edge label "01/07/21" is 48 px wide (half-width 26 with its
// 2 px margins), a one-word note "Note" 24 px (half-width 15 with its 3 px margins).
const mesure = (texte: string): number => Array.from(texte).length * 6

const E = dayFromYMD(2024, 1, 1)
const WS = dayFromYMD(2021, 1, 1)
const LARGEUR = 600
const W = LARGEUR - 16

const d = (jour: number, mois: number, an: number): string => formatDateFR(dayFromYMD(an, mois, jour))
const xDe = (jour: Day): number => 8 + ((jour - WS) / (E - WS)) * W

function periode(debut: string, fin: string, extra: Record<string, unknown> = {}): Record<string, unknown> {
  return { type: 'auto', debut, fin, indicatif: '', echeance: '', immat: '', ...extra }
}

function modele(entrees: Partial<EntreesFrise>, largeur = LARGEUR): ModeleFrise {
  const m = construireModele({ dateEffet: E, totalMonths: 36, periodes: [], ...entrees }, largeur, mesure)
  if (m === null) throw new Error('pas de modèle')
  return m
}

describe('window and scale', () => {
  it('maps the window onto the axis between the margins, clamping days outside it', () => {
    const m = modele({})
    expect([m.debutFenetre, m.finFenetre]).toEqual([WS, E])
    expect(m.xDuJour(WS)).toBe(8)
    expect(m.xDuJour(E)).toBe(592)
    expect(m.xDuJour(WS - 400)).toBe(8)
    expect(m.xDuJour(E + 400)).toBe(592)
    expect(m.xDuJour(dayFromYMD(2022, 7, 2))).toBeCloseTo(xDe(dayFromYMD(2022, 7, 2)), 9)
  })

  it('rolls the window start over when the day does not exist', () => {
    const m = construireModele({ dateEffet: dayFromYMD(2024, 5, 31), totalMonths: 3, periodes: [] }, 600, mesure)
    expect(m?.debutFenetre).toBe(dayFromYMD(2024, 3, 2))
  })

  it.each<[string, Day | null, number]>([
    ['no effective date', null, 36],
    ['a window of no months', E, 0],
    ['a negative window', E, -5],
    ['an unreadable window length', E, Number.NaN],
  ])('draws nothing with %s', (_, dateEffet, totalMonths) => {
    expect(construireModele({ dateEffet, totalMonths, periodes: [] }, 600, mesure)).toBeNull()
  })

  it.each<[number, number, number]>([
    [412.4, 900, 412],
    [0, 387.6, 388],
    [0, 0, 600],
    [Number.NaN, Number.NaN, 600],
  ])('strip width from rendered %s and container %s is %s', (rendue, conteneur, largeur) => {
    expect(largeurBande(rendue, conteneur)).toBe(largeur)
  })

  it.each<[Day, number, number, number[]]>([
    // 01/02/2021 to 01/12/2023; the effective date (a January) gets no tick.
    [E, 36, 35, [2022, 2023]],
    [dayFromYMD(2024, 1, 15), 36, 36, [2022, 2023, 2024]],
  ])('month ticks up to %s over %s months', (effet, mois, nombre, janviers) => {
    const m = construireModele({ dateEffet: effet, totalMonths: mois, periodes: [] }, 600, mesure)
    expect(m?.graduations.length).toBe(nombre)
    expect(m?.graduations.filter((g) => g.janvier).map((g) => g.annee)).toEqual(janviers)
    expect(m?.graduations.every((g) => g.x < 592)).toBe(true)
  })
})

describe('visible periods', () => {
  it.each<[string, unknown, Partial<EntreesFrise>, boolean]>([
    ['inside the window', periode('01/03/2022', '01/03/2023'), {}, true],
    ['ending on the window start', periode('01/01/2020', d(1, 1, 2021)), {}, false],
    ['ending the day after the window start', periode('01/01/2020', '02/01/2021'), {}, true],
    ['starting on the effective date', periode(d(1, 1, 2024), '01/01/2025'), {}, false],
    ['ending on its start', periode('01/03/2022', '01/03/2022'), {}, false],
    ['ending before its start', periode('01/03/2023', '01/03/2022'), {}, false],
    ['with an unreadable date', periode('31/02/2022', '01/03/2023'), {}, false],
    ['with an empty date', periode('', '01/03/2023'), {}, false],
    ['of the filtered type', periode('01/03/2022', '01/03/2023', { type: 'moto' }), { filterType: 'moto' }, true],
    ['of another type', periode('01/03/2022', '01/03/2023'), { filterType: 'moto' }, false],
    ['without plate, under the no-plate marker', periode('01/03/2022', '01/03/2023', { immat: '   ' }), { immatFilter: '_DEFAULT_' }, true],
    ['with a plate, under the no-plate marker', periode('01/03/2022', '01/03/2023', { immat: ' x ' }), { immatFilter: '_DEFAULT_' }, false],
    ['with its plate typed in lower case', periode('01/03/2022', '01/03/2023', { immat: ' ab-123-cd ' }), { immatFilter: 'AB-123-CD' }, true],
    ['with another plate', periode('01/03/2022', '01/03/2023', { immat: 'EF-456-GH' }), { immatFilter: 'AB-123-CD' }, false],
    ['with any plate and no plate filter', periode('01/03/2022', '01/03/2023', { immat: 'EF-456-GH' }), {}, true],
  ])('a period %s is shown: %s', (_, p, entrees, montree) => {
    expect(modele({ ...entrees, periodes: [p] }).periodes.length).toBe(montree ? 1 : 0)
  })

  it('skips stored entries that are not plain objects and keeps the others in list order', () => {
    const a = periode('01/03/2022', '01/03/2023')
    const b = periode('01/03/2021', '01/03/2022')
    const m = modele({ periodes: [null, 'texte', a, [1], 7, b] })
    expect(m.periodes.map((p) => p.periode)).toEqual([a, b])
  })

  it('clips the visible span to the window', () => {
    const m = modele({ periodes: [periode('01/01/2020', '01/01/2026')] })
    expect([m.periodes[0].debutVisible, m.periodes[0].finVisible]).toEqual([WS, E])
  })
})

describe('edge dates', () => {
  it('drops the second of two dates on one spot and pushes the effective-date label inward', () => {
    const m = modele({ periodes: [periode('01/01/2020', '01/07/2021'), periode('01/07/2021', '01/01/2024')] })
    expect(m.bords.map((b) => b.label)).toEqual(['01/07/21', '01/01/24'])
    expect(m.bords[0].anchor).toBeCloseTo(xDe(dayFromYMD(2021, 7, 1)), 9)
    expect(m.bords[1]).toEqual({ x: 592, anchor: 592 - 26, label: '01/01/24' })
  })

  it('gives a period starting before the window no start label, and pushes a start near it inward', () => {
    const m = modele({ periodes: [periode('01/01/2019', '01/09/2021'), periode('02/01/2021', '01/05/2022')] })
    expect(m.bords.map((b) => [b.label, b.anchor])).toEqual([
      ['01/09/21', xDe(dayFromYMD(2021, 9, 1))],
      ['02/01/21', 8 + 26],
      ['01/05/22', xDe(dayFromYMD(2022, 5, 1))],
    ])
  })

  it('sets a label wider than the axis against the left margin', () => {
    const m = modele({ periodes: [periode('01/01/2022', '01/01/2023')] }, 40)
    expect(m.bords[0].anchor).toBe(8 + 26)
  })
})

describe('anniversaries', () => {
  it.each<[string, string, Day, string[]]>([
    ['a 29 February, in leap years only', '29/02', dayFromYMD(2025, 6, 1), ['29/02/24']],
    ['a yearly day', '01/03', E, ['01/03/19', '01/03/20', '01/03/21', '01/03/22', '01/03/23']],
    ['a one-digit day', '1/03', E, []],
    ['a one-digit month', '01/3', E, []],
  ])('%s', (_, echeance, effet, labels) => {
    const m = construireModele(
      { dateEffet: effet, totalMonths: 60, periodes: [periode('01/01/2019', '01/01/2026', { echeance })] },
      600,
      mesure,
    )
    expect(m?.echeances.map((e) => e.label)).toEqual(labels)
  })

  it('keeps a mark whose text found no room, without anchor', () => {
    const m = modele({
      periodes: [
        periode('01/01/2021', '01/01/2022', { echeance: '01/03' }),
        periode('01/01/2021', '01/01/2022', { echeance: '05/03' }),
      ],
    })
    expect(m.echeances.map((e) => [e.label, e.anchor === null])).toEqual([
      ['01/03/21', false],
      ['05/03/21', true],
    ])
  })
})

describe('notes', () => {
  const fin = '01/01/2023'
  const avecNote = (indicatif: string) => periode('01/01/2022', fin, { indicatif })

  it('tries below then above, row after row, and drops a note with no room at all', () => {
    const m = modele({ periodes: Array.from({ length: 7 }, (_, i) => avecNote(`Note${i}`)) })
    expect(m.notes.map((n) => [n.lignes[0], n.dessus, n.rang])).toEqual([
      ['Note0', false, 0],
      ['Note1', true, 0],
      ['Note2', false, 1],
      ['Note3', true, 1],
      ['Note4', false, 2],
      ['Note5', true, 2],
    ])
    expect(m.notes.every((n) => n.dotX === xDe(dayFromYMD(2023, 1, 1)))).toBe(true)
    expect(m.rangs).toEqual({ notesDessus: 3, notesDessous: 3, sinistres: 0 })
  })

  it('gives a note of several lines as many rows', () => {
    const m = modele({ periodes: [avecNote('Assuré chez Axa'), avecNote('Axa'), avecNote('Maif')] })
    expect(m.notes.map((n) => [n.lignes, n.dessus, n.rang])).toEqual([
      [['Assuré chez', 'Axa'], false, 0],
      [['Axa'], true, 0],
      [['Maif'], true, 1],
    ])
  })

  it('skips blank notes and places a note at the clipped end of its period', () => {
    const m = modele({ periodes: [avecNote('   '), periode('01/01/2022', '01/01/2027', { indicatif: 'En cours' })] })
    expect(m.notes.map((n) => [n.lignes, n.dotX])).toEqual([[['En cours'], 592]])
  })

  it('ends a note of more than three lines with the ellipsis', () => {
    const m = modele({ periodes: [avecNote('X'.repeat(60))] })
    expect(m.notes[0].lignes).toEqual(['X'.repeat(13), 'X'.repeat(13), 'X'.repeat(12) + '\u2026'])
  })
})

describe('claims', () => {
  const sinistre = (date: string, type = 'Matériel', resp: unknown = '100%', extra = {}) => ({ type, date, resp, ...extra })

  it.each<[string, string, boolean]>([
    ['on the window start', '01/01/2021', true],
    ['the day before the window', '31/12/2020', false],
    ['on the effective date', '01/01/2024', true],
    ['the day after the effective date', '02/01/2024', false],
    ['without date', '', false],
    ['with an unreadable date', 'hier', false],
    ['with spaces around its date', ' 15/06/2022 ', true],
  ])('a claim %s is shown: %s', (_, date, montre) => {
    expect(modele({ sinistres: [sinistre(date)] }).sinistres.length).toBe(montre ? 1 : 0)
  })

  it('never shows a withdrawn claim, skips entries that are not objects, and reads a non-list as empty', () => {
    expect(modele({ sinistres: [sinistre('15/06/2022', 'Vol', null, { retire: true }), null, 'x', 4] }).sinistres).toEqual([])
    expect(modele({ sinistres: { 0: sinistre('15/06/2022') } }).sinistres).toEqual([])
  })

  it('sorts by day and keeps the list order on one day', () => {
    const m = modele({
      sinistres: [sinistre('15/06/2022', 'Vol', ''), sinistre('15/06/2022', 'Incendie', ''), sinistre('01/02/2021')],
    })
    expect(m.etiquettesSinistres.map((s) => s.label)).toEqual(['01/02/21 Mat 100%', '15/06/22 Vol', '15/06/22 Inc'])
  })

  it.each<[unknown, string, string]>([
    [' 50% ', 'partielle', '12/03/21 Mat 50%'],
    ['100%', 'totale', '12/03/21 Mat 100%'],
    ['0%', 'nulle', '12/03/21 Mat 0%'],
    [null, 'nulle', '12/03/21 Mat'],
    ['', 'nulle', '12/03/21 Mat'],
  ])('responsibility %j reads %s, label %j', (resp, niveau, label) => {
    const m = modele({ sinistres: [sinistre('12/03/2021', 'Matériel', resp)] })
    expect(m.etiquettesSinistres[0]).toMatchObject({ niveau, label })
  })

  it('keeps an unknown type as typed', () => {
    expect(modele({ sinistres: [sinistre('12/03/2021', 'Grêle', '')] }).etiquettesSinistres[0].label).toBe('12/03/21 Grêle')
  })

  it('gives a fourth colliding claim its cross only: no anchor, row 0', () => {
    const m = modele({ sinistres: ['Vol', 'Inc', 'Autres', 'Corporel'].map((t) => sinistre('15/06/2022', t, '')) })
    expect(m.etiquettesSinistres.map((s) => [s.rang, s.anchor === null])).toEqual([
      [0, false],
      [1, false],
      [2, false],
      [0, true],
    ])
    expect(m.rangs.sinistres).toBe(3)
  })
})

describe('rows and height', () => {
  const sinistresLeMemeJour = (n: number) => Array.from({ length: n }, () => ({ type: 'Vol', date: '15/06/2022', resp: '' }))

  it.each<[string, Partial<EntreesFrise>, number]>([
    ['without labels', { periodes: [periode('01/01/2020', '01/01/2024')] }, 96],
    ['with one claim row', { sinistres: sinistresLeMemeJour(1) }, 96],
    ['with two claim rows', { sinistres: sinistresLeMemeJour(2) }, 103],
    ['with three claim rows', { sinistres: sinistresLeMemeJour(5) }, 113],
  ])('the strip %s is %s px high', (_, entrees, hauteur) => {
    expect(disposition(modele(entrees).rangs).hauteur).toBe(hauteur)
  })

  it('puts the bar 10 px lower for each row of notes above it', () => {
    const base = disposition({ notesDessus: 0, notesDessous: 0, sinistres: 0 })
    expect([base.baseAnnees, base.baseBords, base.hautBarre, base.milieuBarre, base.baseEcheances]).toEqual([12, 24, 32, 42, 68])
    const deux = disposition({ notesDessus: 2, notesDessous: 0, sinistres: 0 })
    expect(deux.hautBarre).toBe(52)
  })
})

describe('never throws', () => {
  it('on any stored data, width and filter', () => {
    const texteDate = fc.oneof(
      fc.string(),
      fc.date({ min: new Date(1890, 0, 1), max: new Date(2110, 0, 1), noInvalidDate: true }).map((x) =>
        formatDateFR(dayFromYMD(x.getFullYear(), x.getMonth() + 1, x.getDate())),
      ),
    )
    const enregistrement = fc.oneof(
      fc.anything(),
      fc.record(
        { type: fc.oneof(fc.constantFrom('auto', 'moto'), fc.anything()), debut: texteDate, fin: texteDate, indicatif: fc.oneof(fc.string(), fc.anything()), echeance: fc.oneof(fc.constantFrom('29/02', '01/03'), fc.anything()), immat: fc.anything() },
        { requiredKeys: [] },
      ),
    )
    const sinistre = fc.oneof(
      fc.anything(),
      fc.record({ type: fc.anything(), date: texteDate, resp: fc.anything(), retire: fc.anything() }, { requiredKeys: [] }),
    )
    fc.assert(
      fc.property(
        fc.oneof(fc.array(enregistrement, { maxLength: 25 }), fc.anything()),
        fc.oneof(fc.array(sinistre, { maxLength: 25 }), fc.anything()),
        fc.oneof(fc.integer({ min: -3_100_000, max: 3_100_000 }), fc.constant(E), fc.constant(null)),
        fc.oneof(fc.integer({ min: -200, max: 200 }), fc.double()),
        fc.oneof(fc.constantFrom('auto', 'moto', null, undefined)),
        fc.oneof(fc.constantFrom('_DEFAULT_', 'AB-123-CD', null, undefined), fc.string()),
        fc.oneof(fc.integer({ min: -50, max: 3000 }), fc.double()),
        (periodes, sinistres, dateEffet, totalMonths, filterType, immatFilter, largeur) => {
          const m = construireModele({ dateEffet, totalMonths, periodes, sinistres, filterType, immatFilter }, largeur, mesure)
          if (m !== null) disposition(m.rangs)
        },
      ),
      { numRuns: 400 },
    )
  })
})

describe('claims by plate', () => {
  const AB = periode('01/01/2021', '31/12/2022', { immat: 'AB-123-CD' })
  const EF = periode('01/01/2023', '01/01/2024', { immat: ' ef-456-gh' })
  const SANS = periode('01/06/2020', '31/12/2020')
  const sinistre = (date: unknown) => ({ type: 'Vol', date, resp: null })
  const PLAQUES = ['AB-123-CD', 'EF-456-GH']

  it.each<[string, unknown, number]>([
    ['covered by the first plate', '12/03/2022', 0],
    ['covered by the second plate only', '05/10/2023', 1],
    ['on the last day of the first plate', '31/12/2022', 0],
    ['on the last day of the second plate', '01/01/2024', 1],
    ['on the first day of the second plate', '01/01/2023', 1],
    ['covered by no plate, only by a period without plate', '15/09/2020', 0],
    ['covered by nothing', '01/01/2019', 0],
    ['with a date that does not read', '31/02/2023', 0],
    ['with no date', undefined, 0],
  ])('a claim %s goes on strip %i', (_, date, bande) => {
    const parBande = sinistresParPlaque([sinistre(date)], [SANS, AB, EF], PLAQUES)
    expect(parBande.map((l) => l.length)).toEqual(PLAQUES.map((__, i) => (i === bande ? 1 : 0)))
  })

  it('keeps every readable claim once, in its order, and reads stored junk as nothing', () => {
    const liste = [sinistre('05/10/2023'), 'x', null, sinistre('12/03/2022'), sinistre('20/11/2023')]
    expect(sinistresParPlaque(liste, [AB, null, 7, EF], PLAQUES)).toEqual([[liste[3]], [liste[0], liste[4]]])
    expect(sinistresParPlaque('x', { a: AB }, PLAQUES)).toEqual([[], []])
    expect(sinistresParPlaque([sinistre('12/03/2022')], [AB], [])).toEqual([])
  })
})
