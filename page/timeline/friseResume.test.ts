import { describe, expect, it } from 'vitest'
import { calcTotalFrise, type FiltreType } from '../domain/coverage'
import { type Day, dayFromYMD } from '../domain/days'
import { correctionsLues } from '../domain/correctionsLues'
import { formatDateFR, parseDateFR } from '../domain/formats'
import { type Periode, periodesLues } from '../domain/lignesSaisies'
import { validationAuto, validationMoto } from '../domain/validation'
import { estBadgeFinal, resumeFrise, type ResumeFrise, texteReliquat } from './friseResume'

const E = dayFromYMD(2024, 1, 1)

const p = (debut: string, fin: string, type = 'auto') => ({ type, debut, fin, indicatif: '', echeance: '', immat: '' })

function resume(periodes: Periode[], options: { mois?: number; filtre?: FiltreType; seuil?: number; reliquat?: number; effet?: Day } = {}): ResumeFrise {
  const { mois = 36, filtre = null, seuil = 24, reliquat = 15, effet = E } = options
  return resumeFrise({
    couverture: calcTotalFrise(periodes, effet, filtre, mois, reliquat),
    periodes,
    dateEffet: effet,
    filterType: filtre,
    totalMonths: mois,
    interruptionMois: seuil,
  })
}

const texteGap = (g: { debut: Day; fin: Day }) => `${formatDateFR(g.debut)} → ${formatDateFR(g.fin)}`

describe('coverage summary', () => {
  it('counts the window, the missing months and the gaps of the example history', () => {
    const r = resume([p('01/01/2020', '31/12/2021'), p('01/01/2022', '31/12/2022'), p('15/02/2023', '31/12/2023', 'moto')])
    expect([r.total, r.pleins, r.joursR, r.moisAccordes, r.manquants]).toEqual([35, 33, 46, 2, 1])
    expect(r.badges.map(texteGap)).toEqual(['31/12/2022 → 15/02/2023', '31/12/2023 → 01/01/2024'])
    expect(r.interruption).toBeNull()
    expect(r.visible).toBe(true)
  })

  it.each<[string, unknown[], boolean]>([
    ['no period', [], false],
    ['only unreadable or reversed periods', [p('31/02/2022', '01/01/2023'), p('01/01/2023', '01/01/2022'), null, 'x'], false],
    ['only a period starting after the effective date', [p('01/02/2024', '01/02/2025')], false],
  ])('shows nothing with %s', (_, periodes, visible) => {
    const r = resume(periodesLues(periodes))
    expect([r.visible, r.badges, r.interruption]).toEqual([visible, [], null])
  })

  it('shows a cover that ended before the window, with its interruption from the latest end', () => {
    const r = resume([p('01/01/2015', '30/06/2018'), p('01/01/2016', '31/12/2019')])
    expect([r.visible, r.total, r.manquants]).toEqual([true, 0, 36])
    expect(r.badges.map(texteGap)).toEqual(['31/12/2019 → 01/01/2024'])
    expect(r.interruption && texteGap(r.interruption)).toBe('31/12/2019 → 01/01/2024')
    expect(estBadgeFinal(r.badges[0], r)).toBe(true)
  })

  it('shows the same alert for a shorter interruption that lies inside the window', () => {
    const r = resume([p('01/01/2015', '30/06/2021')])
    expect(r.interruption && texteGap(r.interruption)).toBe('30/06/2021 → 01/01/2024')
  })

  it('keeps a long stretch before the window below a larger threshold as a plain badge', () => {
    const r = resume([p('01/01/2015', '31/12/2019')], { seuil: 60 })
    expect([r.visible, r.interruption, r.badges.length]).toEqual([true, null, 1])
  })

  it('follows the type filter when looking for the latest end', () => {
    const periodes = [p('01/01/2015', '31/12/2019', 'moto'), p('01/01/2023', '01/01/2024', 'auto')]
    expect(resume(periodes, { filtre: 'moto', mois: 24 }).interruption?.debut).toBe(dayFromYMD(2019, 12, 31))
    expect(resume(periodes, { filtre: 'auto', mois: 24 }).interruption).toBeNull()
  })

  it.each<[string, string, boolean]>([
    // 24 months day for day up to the effective date: not longer than the threshold.
    ['exactly the threshold', '01/01/2022', false],
    ['one day more', '31/12/2021', true],
  ])('a final gap of %s is a final interruption: %s', (_, fin, finale) => {
    const r = resume([p('01/01/2020', fin)])
    expect(r.interruption !== null).toBe(finale)
    const dernier = r.badges[r.badges.length - 1]
    expect(dernier.debut).toBe(parseDateFR(fin))
    expect(estBadgeFinal(dernier, r)).toBe(finale)
  })
})

describe('reliquat text', () => {
  it.each<[string, string, string, number, number]>([
    // 13 remaining days under a threshold of 15: not counted, the total equals the whole months.
    ['01/01/2022', '14/06/2022', '13j reliquat non comptabilisé', 5, 5],
    ['01/01/2022', '16/06/2022', '15j reliquat → +1', 5, 6],
    ['01/01/2022', '01/06/2022', '', 5, 5],
  ])('%s to %s reads %j', (debut, fin, texte, pleins, total) => {
    const r = resume([p(debut, fin)])
    expect([r.pleins, r.total, texteReliquat(r, 15)]).toEqual([pleins, total, texte])
  })

  it('follows the configured threshold', () => {
    const r = resume([p('01/01/2022', '14/06/2022')], { reliquat: 10 })
    expect(texteReliquat(r, 10)).toBe('13j reliquat → +1')
  })
})

describe('the same figures as the validation column', () => {
  // The column's texts, as validationAuto and validationMoto write them from the same history.
  function texteColonne(periodes: Periode[], effet: Day | null, filtre: FiltreType, mois: number) {
    const entrees = { corrections: correctionsLues({}), periodes, dateEffet: effet, riMois: mois, interruptionMois: 24, reliquatJours: 15 }
    const r = filtre === null || filtre === undefined ? validationAuto(entrees) : validationMoto(entrees)[filtre]
    return [r.moisTexte, r.interruptionTexte]
  }
  // The totals under the timeline, written as the column writes them.
  function texteFrise(periodes: Periode[], effet: Day | null, filtre: FiltreType, mois: number) {
    const r = resume(periodes, { mois, filtre, effet: effet ?? undefined })
    if (effet === null || !r.visible) return [null, null]
    return [`${r.total} mois`, r.manquants === 0 ? 'Aucune' : `${r.manquants} mois`]
  }

  it.each<[string, Periode[], string | null, FiltreType, number, (string | null)[]]>([
    ['a cover that ended before the window', [p('01/01/2018', '31/12/2020')], '01/09/2024', null, 36, ['0 mois', '36 mois']],
    ['the same over a moto look-back', [p('01/01/2018', '31/12/2020', 'moto')], '01/09/2024', 'moto', 24, ['0 mois', '24 mois']],
    ['a cover inside the window', [p('01/01/2020', '30/06/2023')], '01/01/2024', null, 36, ['30 mois', '6 mois']],
    ['a full window', [p('01/01/2019', '01/01/2024')], '01/01/2024', null, 36, ['36 mois', 'Aucune']],
    ['only periods of the other kind', [p('01/01/2019', '01/01/2024', 'auto')], '01/01/2024', 'moto', 24, [null, null]],
    ['no period', [], '01/01/2024', null, 36, [null, null]],
    ['no effective date', [p('01/01/2019', '01/01/2024')], null, null, 36, [null, null]],
  ])('%s', (_, periodes, effetTexte, filtre, mois, attendu) => {
    const effet = effetTexte === null ? null : parseDateFR(effetTexte)
    expect(texteColonne(periodes, effet, filtre, mois)).toEqual(attendu)
    expect(texteFrise(periodes, effet, filtre, mois)).toEqual(attendu)
  })
})
