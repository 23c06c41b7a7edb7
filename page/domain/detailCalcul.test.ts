import fc from 'fast-check'
import { describe, expect, it } from 'vitest'
import { appliquerFacteur, CRM_MAX, CRM_PLANCHER, FACTEURS_STANDARD, FACTEURS_TOUS_DEPLACEMENTS, type FacteursCrm } from './coefficient'
import { crmMinAvecSinistres, detailCalculCrm } from './crm'
import { dayFromYMD } from './days'
import { type LigneCrm } from './detailCalcul'
import { formatDateFR } from './formats'
import { periodesLues, sinistresLus } from './lignesSaisies'
import { d } from '../test/jours'

// A row as the screen reads it: year, closing anniversary, before, claims (date, share, forgiven),
// factors, after, rules.
const lue = (l: LigneCrm) => [
  l.annee,
  formatDateFR(l.echeance),
  l.avant,
  l.sinistres.map((s) => `${s.type} ${s.resp} ${formatDateFR(s.date)}${s.pardonne ? ' pardonné' : ''}`),
  l.facteurs,
  l.apres,
  l.regles,
]

describe('detail of the minimum with claims', () => {
  it('forgives on the legal path the claim that occurred first, counted after another', () => {
    const periodes = [
      { type: 'auto', debut: '01/01/2015', fin: '31/12/2019', echeance: '10/01' },
      { type: 'auto', debut: '16/11/2016', fin: '31/08/2030', echeance: '01/09' },
    ]
    const claims = [
      { type: 'Matériel', resp: '50%', date: '01/12/2016' },
      { type: 'Corporel', resp: '100%', date: '15/11/2016' },
    ]
    const detail = detailCalculCrm(d('10/01/2000'), d('10/01/2018'), periodesLues(periodes), sinistresLus(claims), null)
    expect(detail?.years).toBe(18)
    expect(detail?.legal.slice(12).map(lue)).toEqual([
      [13, '10/01/2013', 0.51, [], [0.95], 0.5, ['plancher']],
      [14, '10/01/2014', 0.5, [], [0.95], 0.5, ['plancher']],
      [15, '10/01/2015', 0.5, [], [0.95], 0.5, ['plancher']],
      [16, '10/01/2016', 0.5, [], [0.95], 0.5, ['plancher']],
      [17, '10/01/2017', 0.5, [], [0.95], 0.5, ['plancher']],
      [18, '10/01/2018', 0.5, ['Matériel 50% 01/12/2016', 'Corporel 100% 15/11/2016 pardonné'], [1.125], 0.56, ['pardon']],
    ])
    expect(detail?.bareme.slice(12).map(lue)).toEqual([
      [13, '10/01/2013', 0.51, [], [0.95], 0.5, ['plancher']],
      [14, '10/01/2014', 0.5, [], [], 0.49, ['prolongation']],
      [15, '10/01/2015', 0.49, [], [], 0.48, ['prolongation']],
      [16, '10/01/2016', 0.48, [], [], 0.47, ['prolongation']],
      [17, '10/01/2017', 0.47, [], [], 0.46, ['prolongation']],
      [18, '10/01/2018', 0.46, ['Matériel 50% 01/12/2016', 'Corporel 100% 15/11/2016'], [1.125, 1.25], 0.63, []],
    ])
    expect(detail).toMatchObject({ minCrm: 0.56, cheminMinimum: 'legal', cheminsConfondus: false })
  })

  it('brings the legal path back to 1.00 at the second claim-free year', () => {
    const periodes = [{ type: 'auto', debut: '01/01/2019', fin: '01/01/2026', echeance: '01/10' }]
    const claims = [{ type: 'Matériel', resp: '100%', date: '01/06/2019' }]
    const detail = detailCalculCrm(d('01/01/2019'), d('01/01/2022'), periodesLues(periodes), sinistresLus(claims), null)
    expect(detail?.legal.map(lue)).toEqual([
      [1, '01/01/2020', 1, ['Matériel 100% 01/06/2019'], [1.25], 1.25, []],
      [2, '01/01/2021', 1.25, [], [0.95], 1.18, []],
      [3, '01/01/2022', 1.18, [], [0.95], 1, ['retour-a-1']],
    ])
    expect(detail?.bareme.map((l) => l.apres)).toEqual([1.25, 1.18, 1.12])
    expect(detail).toMatchObject({ minCrm: 1, cheminMinimum: 'legal', cheminsConfondus: false })
  })

  it('caps a year of many claims at 3.50 on both paths and names the path of the minimum', () => {
    const periodes = [{ type: 'auto', debut: '01/01/2018', fin: '01/01/2024', echeance: '01/01' }]
    const claims = Array.from({ length: 11 }, (_, i) => ({ type: 'Matériel', resp: '100%', date: `${String(i + 1).padStart(2, '0')}/03/2019` }))
    const detail = detailCalculCrm(d('01/01/2018'), d('01/01/2020'), periodesLues(periodes), sinistresLus(claims), null)
    for (const chemin of [detail?.bareme, detail?.legal]) {
      expect(chemin?.[1]).toMatchObject({ annee: 2, avant: 0.95, apres: 3.5, regles: ['plafond'] })
      expect(chemin?.[1].facteurs).toHaveLength(11)
    }
    expect(detail).toMatchObject({ minCrm: 3.5, cheminMinimum: 'legal', cheminsConfondus: true })
  })

  it('names the scale path when it is lower', () => {
    const periodes = [{ type: 'auto', debut: '01/01/2000', fin: '01/01/2026', echeance: '01/01' }]
    const claims = [{ type: 'Matériel', resp: '100%', date: '01/06/2015' }]
    const detail = detailCalculCrm(d('01/01/2000'), d('01/06/2016'), periodesLues(periodes), sinistresLus(claims), null)
    expect(detail).toMatchObject({ minCrm: 0.6, cheminMinimum: 'bareme' })
    expect(detail?.legal[15].apres).toBe(0.62)
  })

  it('closes each year on the licence anniversary, 29/02 moving to 01/03', () => {
    const periodes = [{ type: 'auto', debut: '01/01/2020', fin: '01/01/2026', echeance: '01/01' }]
    const claims = [{ type: 'Matériel', resp: '100%', date: '01/06/2020' }]
    const detail = detailCalculCrm(d('29/02/2020'), d('01/03/2023'), periodesLues(periodes), sinistresLus(claims), null)
    expect(detail?.bareme.map((l) => formatDateFR(l.echeance))).toEqual(['01/03/2021', '01/03/2022', '01/03/2023'])
  })
})

// Random histories: a licence, an effective date up to 35 years later, up to six periods with or
// without an anniversary, up to fourteen claims of all shares, many of them in one cluster of a few
// months (several claims in one year: forgiveness among them, the ceiling).
const jour = (de: number, a: number) => fc.integer({ min: de, max: a })
const historique = fc
  .record({
    permis: jour(dayFromYMD(1985, 1, 1), dayFromYMD(2015, 12, 31)),
    annees: fc.integer({ min: 0, max: 35 }),
    jourEffet: fc.integer({ min: 0, max: 364 }),
    periodes: fc.array(
      fc.record({
        debut: fc.integer({ min: -400, max: 13000 }),
        duree: fc.integer({ min: 1, max: 6000 }),
        echeance: fc.oneof(fc.constant(''), fc.tuple(fc.integer({ min: 1, max: 28 }), fc.integer({ min: 1, max: 12 }))),
      }),
      { maxLength: 6 },
    ),
    sinistres: fc.array(
      fc.record({
        jour: fc.integer({ min: -100, max: 13000 }),
        dansGrappe: fc.integer({ min: -40, max: 80 }),
        resp: fc.constantFrom('100%', '100%', '50%', '0%'),
        type: fc.constantFrom('Matériel', 'Corporel'),
        retire: fc.boolean(),
      }),
      { maxLength: 14 },
    ),
    grappe: fc.integer({ min: 0, max: 12000 }),
    hypothese: fc.boolean(),
    facteurs: fc.constantFrom(FACTEURS_STANDARD, FACTEURS_TOUS_DEPLACEMENTS),
  })
  .map((h) => {
    const deux = (n: number) => String(n).padStart(2, '0')
    return {
      permis: h.permis,
      effet: h.permis + h.annees * 365 + h.jourEffet,
      periodes: h.periodes.map((p) => ({
        type: 'auto',
        debut: formatDateFR(h.permis + p.debut),
        fin: formatDateFR(h.permis + p.debut + p.duree),
        echeance: p.echeance === '' ? '' : `${deux(p.echeance[0])}/${deux(p.echeance[1])}`,
      })),
      sinistres: h.sinistres.map((s) => ({
        type: s.type,
        resp: s.resp,
        date: formatDateFR(h.permis + (s.dansGrappe < 0 ? s.jour : h.grappe + s.dansGrappe)),
        retire: s.retire && s.jour % 7 === 0,
      })),
      hypothese: h.hypothese,
      facteurs: h.facteurs,
    }
  })

// A row's coefficient after, from its coefficient before and the factors it shows.
function rejouer(l: LigneCrm): number {
  if (l.regles.includes('retour-a-1')) return 1
  if (l.regles.includes('prolongation')) return Math.max(0, Math.round((l.avant - 0.01) * 100) / 100)
  let c = l.avant
  for (const f of l.facteurs) c = Math.min(CRM_MAX, appliquerFacteur(c, f))
  return l.regles.includes('plancher') ? Math.max(CRM_PLANCHER, c) : c
}

const memes = (a: readonly number[], b: readonly number[]) => a.length === b.length && a.every((x, i) => x === b[i])

// The first row of a path that does not follow from the one before by what it shows, or null.
function ligneIncoherente(lignes: readonly LigneCrm[], years: number, f: FacteursCrm): LigneCrm | null {
  if (lignes.length !== years) return lignes[0] ?? null
  for (let i = 0; i < lignes.length; i++) {
    const l = lignes[i]
    const majorants = l.sinistres.filter((s) => !s.pardonne).map((s) => s.facteur)
    const facteurs = l.sinistres.length > 0 ? majorants : l.regles.includes('prolongation') ? [] : [f.reduction]
    const ok =
      l.annee === i + 1 &&
      l.avant === (i === 0 ? 1 : lignes[i - 1].apres) &&
      Math.abs(rejouer(l) - l.apres) < 1e-9 &&
      memes(l.facteurs, facteurs)
    if (!ok) return l
  }
  return null
}

describe('detail with the factors of the "Tous déplacements" usage', () => {
  it('takes 7 % a year and 20 % a claim on both paths, and says so', () => {
    const periodes = [{ type: 'auto', debut: '01/01/2010', fin: '01/01/2026', echeance: '01/01' }]
    const claims = [{ type: 'Matériel', resp: '100%', date: '01/06/2020' }]
    const detail = detailCalculCrm(d('01/01/2010'), d('01/01/2023'), periodesLues(periodes), sinistresLus(claims), null, 2, false, FACTEURS_TOUS_DEPLACEMENTS)
    expect(detail?.facteurs).toBe(FACTEURS_TOUS_DEPLACEMENTS)
    expect(detail?.bareme.map((l) => l.apres)).toEqual([0.93, 0.86, 0.79, 0.73, 0.67, 0.62, 0.57, 0.53, 0.5, 0.49, 0.58, 0.53, 0.49])
    expect(detail?.legal.map((l) => l.apres)).toEqual([0.93, 0.86, 0.79, 0.73, 0.67, 0.62, 0.57, 0.53, 0.5, 0.5, 0.6, 0.55, 0.51])
    expect(detail?.legal[10].facteurs).toEqual([1.2])
    expect(detail?.legal[11].facteurs).toEqual([0.93])
    expect(detail).toMatchObject({ minCrm: 0.49, cheminMinimum: 'bareme' })
  })
})

describe('detail over random histories', () => {
  it('ends on the minimum with claims, every row following from the one before by the factors it shows, for both sets of factors', () => {
    fc.assert(
      fc.property(historique, (h) => {
        const args = [h.permis, h.effet, periodesLues(h.periodes), sinistresLus(h.sinistres), null, 2, h.hypothese, h.facteurs] as const
        const minimum = crmMinAvecSinistres(...args)
        const detail = detailCalculCrm(...args)
        expect(detail === null).toBe(minimum === null)
        if (!detail || !minimum) return
        const derniers = { bareme: detail.bareme[detail.years - 1].apres, legal: detail.legal[detail.years - 1].apres }
        expect(derniers[detail.cheminMinimum]).toBe(minimum.minCrm)
        expect(Math.min(derniers.bareme, derniers.legal)).toBe(minimum.minCrm)
        expect(detail.minCrm).toBe(minimum.minCrm)
        expect(detail.facteurs).toBe(h.facteurs)
        const majorations = [h.facteurs.majoration100, h.facteurs.majoration50]
        expect(detail.impacts.every((i) => majorations.includes(i.facteur))).toBe(true)
        expect(ligneIncoherente(detail.bareme, detail.years, h.facteurs)).toBeNull()
        expect(ligneIncoherente(detail.legal, detail.years, h.facteurs)).toBeNull()
        expect(detail.bareme.flatMap((l) => l.sinistres).every((s) => !s.pardonne)).toBe(true)
        expect(detail.legal.flatMap((l) => l.sinistres).filter((s) => s.pardonne).length).toBeLessThanOrEqual(1)
        expect(detail.legal.flatMap((l) => l.sinistres)).toHaveLength(minimum.impacts.length)
      }),
      { numRuns: 300 },
    )
  }, 20000)
})
