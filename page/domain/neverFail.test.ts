// Domain rules never fail: any text, missing value or odd type gives nothing, a neutral result or
// the input back, and readable input gives a canonical result.
import fc from 'fast-check'
import { describe, expect, it } from 'vitest'
import { compagniesAplaties, labelBien, produitsEffectifs, resolveCompagnie, resolveProduit } from './catalogue'
import {
  addMois,
  calcMoisPleinsDetail,
  calcTotalFrise,
  debutFenetre,
  diffMoisJours,
  durationYMD,
  formatGapDur,
  interruptionFinale,
  moisReliquat,
} from './coverage'
import { correctionsLues } from './correctionsLues'
import { crmMinAvecSinistres } from './crm'
import { completeYears, dayFromIso, dayFromYMD, dayOfInstant, isDay } from './days'
import { interruptionFinaleHistorique } from './finalInterruption'
import {
  enTexte,
  esc,
  formatDateFR,
  formatDateShort,
  nombreEnTete,
  normalizeCRM,
  normalizePlaque,
  parseBonusMalus,
  parseDateFR,
} from './formats'
import { periodeLue, periodesLues, sinistreLu, sinistresLus } from './lignesSaisies'
import {
  abrevSinistre,
  echeancePeriodePourSinistre,
  echeanceRepliPermis,
  echeancesDansPeriode,
  echeanceValide,
  niveauResp,
  sinistresNonImpactes,
} from './sinistres'
import { validationAuto, validationMoto } from './validation'
import {
  crmGuardVigil,
  crmSinistresVigil,
  fusionnerVigils,
  perteBonusVigil,
  sinistreNonImpacteVigil,
  type Vigil,
} from './vigils'

// The rules are typed for their callers; these tests hand them anything at all. Stored rows, claims
// and corrections reach the rules through the readers at the door, as in the program, so anything
// stored goes through those readers first: nothing throws from stored garbage to the result.
const odd = (v: unknown) => v as never

const anyText = fc.string({ unit: 'binary', maxLength: 30 })
const anything = fc.oneof(
  fc.anything({
    withBigInt: true,
    withBoxedValues: true,
    withDate: true,
    withMap: true,
    withNullPrototype: true,
    withSet: true,
    withSparseArray: true,
    withTypedArray: true,
  }),
  anyText,
  fc.constantFrom(null, undefined, Number.NaN, -0, 1e300, Infinity, Symbol('odd'), () => 'fn'),
)

// Days from 1900 to 2100 and texts that mostly read as dates.
const MIN_DAY = dayFromYMD(1900, 1, 1)
const MAX_DAY = dayFromYMD(2100, 12, 31)
const aDay = fc.integer({ min: MIN_DAY, max: MAX_DAY })
// Most dates of a case fall within a few years of each other, so that periods overlap and claims
// fall inside them.
const recentDay = fc.integer({ min: dayFromYMD(2012, 1, 1), max: dayFromYMD(2025, 12, 31) })
const dateText = fc.oneof(
  { arbitrary: recentDay.map(formatDateFR), weight: 6 },
  { arbitrary: aDay.map(formatDateShort), weight: 1 },
  { arbitrary: anyText, weight: 1 },
  { arbitrary: fc.constant(''), weight: 1 },
)
const echeanceText = fc.oneof(
  recentDay.map((day) => formatDateFR(day).slice(0, 5)),
  fc.tuple(fc.integer({ min: 0, max: 32 }), fc.integer({ min: 0, max: 13 })).map(
    ([d, m]) => `${String(d).padStart(2, '0')}/${String(m).padStart(2, '0')}`,
  ),
  anyText,
)
// A period of a few months to a few years, with its start's anniversary most of the time; or
// fields of any kind.
const wellFormedPeriode = fc
  .tuple(recentDay, fc.integer({ min: 1, max: 1200 }), fc.constantFrom('auto', 'moto'), fc.oneof(fc.constant(null), echeanceText))
  .map(([start, length, type, echeance]) => ({
    type,
    debut: formatDateFR(start),
    fin: formatDateFR(start + length),
    echeance: echeance ?? formatDateFR(start).slice(0, 5),
  }))
const periode = fc.oneof(
  { arbitrary: wellFormedPeriode, weight: 3 },
  {
    arbitrary: fc.record({ type: fc.oneof(fc.constantFrom('auto', 'moto'), anything), debut: dateText, fin: dateText, echeance: echeanceText }, { requiredKeys: [] }),
    weight: 1,
  },
)
const sinistre = fc.record(
  {
    type: fc.oneof(fc.constantFrom('Matériel', 'Corporel', 'Vol'), anything),
    resp: fc.oneof({ arbitrary: fc.constantFrom('0%', '50%', '100%', '', '25'), weight: 4 }, { arbitrary: anything, weight: 1 }),
    date: fc.oneof({ arbitrary: recentDay.map(formatDateFR), weight: 4 }, { arbitrary: dateText, weight: 1 }),
    retire: fc.oneof(fc.constant(false), fc.boolean(), anything),
  },
  { requiredKeys: ['resp', 'date'] },
)
const periodes = fc.oneof(
  { arbitrary: fc.array(fc.oneof({ arbitrary: periode, weight: 5 }, { arbitrary: anything, weight: 1 }), { maxLength: 6 }), weight: 5 },
  { arbitrary: anything, weight: 1 },
)
const sinistres = fc.oneof(
  { arbitrary: fc.array(fc.oneof({ arbitrary: sinistre, weight: 5 }, { arbitrary: anything, weight: 1 }), { maxLength: 6 }), weight: 5 },
  { arbitrary: anything, weight: 1 },
)
const filtre = fc.oneof(fc.constantFrom('auto', 'moto', null, undefined, ''), anything)
const dayOrOdd = fc.oneof(recentDay, recentDay, aDay, anything)

const COEFFICIENT = /^-?\d+\.\d\d$/

function isVigilOrNothing(v: Vigil | null): boolean {
  return v === null || ((v.level === 'red' || v.level === 'amber') && typeof v.title === 'string' && v.title !== '')
}

describe('formats never fail', () => {
  it('parseDateFR gives nothing or a day of 1900-2100 that writes and reads back', () => {
    fc.assert(
      fc.property(fc.oneof(anything, dateText), (text) => {
        const day = parseDateFR(odd(text))
        if (day === null) return
        expect(day).toBeGreaterThanOrEqual(MIN_DAY)
        expect(day).toBeLessThanOrEqual(MAX_DAY)
        expect(parseDateFR(formatDateFR(day))).toBe(day)
      }),
    )
  })

  it('every day of 1900-2100 reads back from its canonical text', () => {
    fc.assert(
      fc.property(aDay, (day) => {
        expect(parseDateFR(formatDateFR(day))).toBe(day)
      }),
    )
  })

  it('formatDateFR and formatDateShort give text for anything', () => {
    fc.assert(
      fc.property(anything, (v) => {
        expect(typeof formatDateFR(odd(v))).toBe('string')
        expect(typeof formatDateShort(odd(v))).toBe('string')
      }),
    )
  })

  it('normalizePlaque gives the input back or a canonical plate that stays as it is', () => {
    fc.assert(
      fc.property(fc.oneof(anything, fc.stringMatching(/^[a-zA-Z]{2}[- ]?\d{3}[- ]?[a-zA-Z]{2}$/)), (text) => {
        const result = normalizePlaque(odd(text))
        if (Object.is(result, text)) return
        expect(result).toMatch(/^[A-Z]{2}-\d{3}-[A-Z]{2}$/)
        expect(normalizePlaque(result)).toBe(result)
      }),
    )
  })

  it('normalizeCRM gives the input back, "" or a coefficient text that stays as it is', () => {
    fc.assert(
      fc.property(fc.oneof(anything, fc.stringMatching(/^\s*\d{1,3}([.,]\d{0,3})?%?\s*$/)), (text) => {
        const result = normalizeCRM(odd(text))
        if (Object.is(result, text) || result === '') return
        expect(result).toMatch(COEFFICIENT)
        expect(normalizeCRM(result)).toBe(result)
      }),
    )
  })

  it('parseBonusMalus gives the input back, "" or a coefficient text', () => {
    fc.assert(
      fc.property(fc.oneof(anything, fc.stringMatching(/^\d{1,3} ?% (depuis (\d ans?|moins))?/)), (text) => {
        const result = parseBonusMalus(odd(text))
        if (Object.is(result, text) || result === '') return
        expect(result).toMatch(COEFFICIENT)
      }),
    )
  })

  it('esc leaves no special character and unescapes to the text', () => {
    fc.assert(
      fc.property(anyText, (text) => {
        const escaped = esc(text)
        expect(escaped).not.toMatch(/[<>"]/)
        const back = escaped.replace(/&quot;/g, '"').replace(/&gt;/g, '>').replace(/&lt;/g, '<').replace(/&amp;/g, '&')
        expect(back).toBe(text)
      }),
    )
    fc.assert(
      fc.property(anything, (v) => {
        expect(typeof esc(v)).toBe('string')
      }),
    )
  })

  it('nombreEnTete gives nothing or a finite number', () => {
    fc.assert(
      fc.property(anything, (v) => {
        const n = nombreEnTete(v)
        expect(n === null || Number.isFinite(n)).toBe(true)
      }),
    )
  })
})

describe('days never fail', () => {
  it('read anything as a day or nothing', () => {
    fc.assert(
      fc.property(anything, anything, (a, b) => {
        const fromIso = dayFromIso(a)
        expect(fromIso === null || isDay(fromIso)).toBe(true)
        const ofInstant = dayOfInstant(a)
        expect(ofInstant === null || isDay(ofInstant)).toBe(true)
        expect(completeYears(odd(a), odd(b))).toBeGreaterThanOrEqual(0)
      }),
    )
  })
})

describe('coverage never fails', () => {
  it('counts months of any two values as whole numbers', () => {
    fc.assert(
      fc.property(dayOrOdd, dayOrOdd, anything, (s, e, r) => {
        const detail = calcMoisPleinsDetail(odd(s), odd(e), odd(r))
        expect(Number.isInteger(detail.pleins) && detail.pleins >= 0).toBe(true)
        expect(detail.joursR).toBeGreaterThanOrEqual(0)
        expect(detail.joursR).toBeLessThan(32)
        expect(detail.mois).toBeGreaterThanOrEqual(detail.pleins)
        expect(typeof durationYMD(odd(s), odd(e))).toBe('string')
        expect(typeof formatGapDur(odd(s), odd(e))).toBe('string')
      }),
    )
  })

  it('moves back to the end day: addMois(start, months) + days', () => {
    fc.assert(
      fc.property(aDay, fc.integer({ min: 0, max: 3000 }), (s, span) => {
        const { mois, jours } = diffMoisJours(s, s + span)
        expect((addMois(s, mois) as number) + jours).toBe(s + span)
        expect(jours).toBeLessThan(31)
      }),
    )
  })

  it('gives nothing for unusable days or month counts', () => {
    fc.assert(
      fc.property(anything, anything, (v, n) => {
        const moved = addMois(odd(v), odd(n))
        expect(moved === null || isDay(moved)).toBe(true)
        const start = debutFenetre(odd(v), odd(n))
        expect(start === null || isDay(start)).toBe(true)
        expect(Number.isInteger(moisReliquat(odd(v), odd(n)))).toBe(true)
      }),
    )
  })

  it('totals any periods into ordered gaps inside the window', () => {
    fc.assert(
      fc.property(periodes, dayOrOdd, filtre, fc.oneof(fc.integer({ min: 0, max: 120 }), anything), anything, (p, e, f, n, r) => {
        const total = calcTotalFrise(periodesLues(p), odd(e), odd(f), odd(n), odd(r))
        expect(total.total).toBe(total.pleins + moisReliquat(total.joursR, odd(r)))
        for (let i = 0; i < total.gaps.length; i++) {
          const gap = total.gaps[i]
          expect(gap.fin).toBeGreaterThan(gap.debut)
          if (i > 0) expect(gap.debut).toBeGreaterThan(total.gaps[i - 1].fin)
        }
        const last = interruptionFinale(total.gaps, odd(e), odd(n))
        expect(last === null || total.gaps.includes(last)).toBe(true)
        expect(interruptionFinale(odd(p), odd(e), odd(n)) === null || Array.isArray(p)).toBe(true)
      }),
    )
  })
})

describe('catalogue never fails', () => {
  it('builds a product list from any configuration and resolves any reference into it', () => {
    fc.assert(
      fc.property(
        fc.oneof(
          anything,
          fc.record({ produits: fc.oneof(fc.array(anything), anything), compagnies: fc.oneof(fc.array(anything), anything) }, { requiredKeys: [] }),
        ),
        anything,
        (config, ref) => {
          const produits = produitsEffectifs(config)
          for (const p of produits) {
            expect([p.code, p.label, p.compagnie, p.bien].every((t) => typeof t === 'string')).toBe(true)
            expect(p.prefixes.every((x) => typeof x === 'string' && x !== '')).toBe(true)
          }
          expect(compagniesAplaties(produits).length).toBe(produits.reduce((n, p) => n + p.prefixes.length, 0))
          const found = resolveProduit(produits, ref)
          expect(found === null || produits.includes(found)).toBe(true)
          expect(typeof resolveCompagnie(produits, ref)).toBe('string')
          expect(resolveProduit(odd(config), ref) === null || Array.isArray(config)).toBe(true)
          expect(typeof labelBien(ref)).toBe('string')
        },
      ),
    )
  })
})

describe('claims rules never fail', () => {
  it('classify and abbreviate anything', () => {
    fc.assert(
      fc.property(anything, (v) => {
        const sinistre = sinistreLu({ type: v, resp: v })
        expect(['nulle', 'partielle', 'totale']).toContain(niveauResp(sinistre.resp))
        expect(typeof abrevSinistre(sinistre.type)).toBe('string')
        expect(typeof echeanceValide(periodeLue({ echeance: v }).echeance)).toBe('boolean')
      }),
    )
  })

  it('list anniversaries in order within the period', () => {
    fc.assert(
      fc.property(dayOrOdd, dayOrOdd, echeanceText, (s, f, text) => {
        const days = echeancesDansPeriode(odd(s), odd(f), text)
        for (let i = 0; i < days.length; i++) {
          expect(days[i]).toBeGreaterThanOrEqual(s as number)
          expect(days[i]).toBeLessThanOrEqual(f as number)
          if (i > 0) expect(days[i]).toBeGreaterThan(days[i - 1])
        }
      }),
    )
  })

  it('place a claim on an anniversary not before it, or on nothing', () => {
    fc.assert(
      fc.property(dayOrOdd, fc.oneof(periode, anything), dayOrOdd, dayOrOdd, anything, (d, p, l, e, t) => {
        const a = echeancePeriodePourSinistre(odd(d), periodeLue(p), odd(e), odd(t))
        expect(a === null || (a >= (d as number) && a <= (e as number))).toBe(true)
        const b = echeanceRepliPermis(odd(d), odd(l), odd(e), odd(t))
        expect(b === null || b >= (d as number)).toBe(true)
      }),
    )
  })

  it('report findings in claim-day order', () => {
    fc.assert(
      fc.property(periodes, sinistres, filtre, fc.oneof(fc.constant(2), anything), (p, s, f, t) => {
        const findings = sinistresNonImpactes(periodesLues(p), sinistresLus(s), odd(f), odd(t))
        for (let i = 1; i < findings.length; i++) expect(findings[i].date).toBeGreaterThanOrEqual(findings[i - 1].date)
      }),
    )
  })
})

describe('CRM checks never fail', () => {
  const declared = fc.oneof(fc.stringMatching(/^[0-3][.,]\d\d$/), anything)

  it('give a vigil or nothing for anything', () => {
    fc.assert(
      fc.property(declared, dayOrOdd, dayOrOdd, periodes, sinistres, filtre, anything, (stocke, l, e, stockees, stockes, f, x) => {
        // a correction field, the period rows and the claims as the door reads them
        const c = enTexte(stocke)
        const p = periodesLues(stockees)
        const s = sinistresLus(stockes)
        expect(isVigilOrNothing(crmGuardVigil(c, odd(l), odd(e), enTexte(x), odd(x)))).toBe(true)
        expect(isVigilOrNothing(crmSinistresVigil(c, odd(l), odd(e), p, s, odd(f), odd(x), odd(x), odd(x)))).toBe(true)
        expect(isVigilOrNothing(crmSinistresVigil(c, odd(l), odd(e), p, s, odd(f)))).toBe(true)
        expect(isVigilOrNothing(sinistreNonImpacteVigil(p, s, odd(f), odd(x)))).toBe(true)
        const gaps = calcTotalFrise(p, odd(e), odd(f), 36).gaps
        expect(isVigilOrNothing(perteBonusVigil(c, gaps, odd(e), 24))).toBe(true)
        expect(isVigilOrNothing(perteBonusVigil(c, odd(x), odd(e), odd(x), odd(x), odd(x)))).toBe(true)
        expect(isVigilOrNothing(fusionnerVigils(x, null, { level: 'amber', title: 'a' }))).toBe(true)
      }),
    )
  })

  it('keep the minimum with claims between 0 and 3.50, in hundredths', () => {
    fc.assert(
      fc.property(
        fc.integer({ min: dayFromYMD(1990, 1, 1), max: dayFromYMD(2015, 1, 1) }),
        recentDay,
        fc.array(periode, { maxLength: 6 }),
        fc.array(sinistre, { minLength: 1, maxLength: 8 }),
        (l, e, p, s) => {
          const result = crmMinAvecSinistres(l, e, periodesLues(p), sinistresLus(s), null, 2, true)
          if (result === null) return
          expect(result.minCrm).toBeGreaterThanOrEqual(0)
          expect(result.minCrm).toBeLessThanOrEqual(3.5)
          expect(Math.abs(result.minCrm * 100 - Math.round(result.minCrm * 100))).toBeLessThan(1e-6)
          for (const impact of result.impacts) {
            expect(impact.annee).toBeGreaterThanOrEqual(1)
            expect(impact.annee).toBeLessThanOrEqual(result.years)
          }
        },
      ),
      { numRuns: 300 },
    )
  })
})

describe('validation columns never fail', () => {
  const corrections = fc.oneof(
    anything,
    fc.record({
      crm_declare: fc.oneof(fc.stringMatching(/^[0-3][.,]\d\d$/), anything),
      crm_declare_moto: fc.oneof(fc.stringMatching(/^[0-3][.,]\d\d$/), anything),
      date_permis: fc.oneof(fc.constant('15/03/2010'), anything),
      date_permis_auto: fc.oneof(fc.constant('15/03/2010'), anything),
      date_permis_moto: fc.oneof(fc.constant('15/03/2010'), anything),
      sinistres_saisis: fc.oneof(sinistres, anything),
      sinistres_saisis_moto: fc.oneof(sinistres, anything),
    }),
  )
  const isFigure = (v: unknown) => v === null || (typeof v === 'string' && v !== '')
  const isHistory = (h: { moisTexte: unknown; interruptionTexte: unknown; vigil: Vigil | null }) =>
    isFigure(h.moisTexte) && isFigure(h.interruptionTexte) && isVigilOrNothing(h.vigil)

  it('give figures or nothing and a vigil or nothing for anything', () => {
    fc.assert(
      fc.property(corrections, periodes, dayOrOdd, anything, (c, p, e, x) => {
        const entrees = {
          corrections: correctionsLues(c),
          periodes: periodesLues(p),
          dateEffet: odd(e),
          riMois: odd(x),
          interruptionMois: odd(x),
          reliquatJours: odd(x),
        }
        expect(isHistory(validationAuto(entrees))).toBe(true)
        const moto = validationMoto({ ...entrees, riMois: 24, interruptionMois: 24, reliquatJours: 15 })
        expect(isHistory(moto.auto) && isHistory(moto.moto)).toBe(true)
        const finale = interruptionFinaleHistorique(periodesLues(p), odd(e), odd(x))
        expect(finale === null || (finale.debut <= finale.fin && finale.mois >= 0 && finale.jours >= 0)).toBe(true)
      }),
    )
  })
})
