import { describe, expect, it } from 'vitest'
import { calcTotalFrise, interruptionFinale } from './coverage'
import { interruptionFinaleHistorique } from './finalInterruption'
import { periodeLue, periodesLues, sinistresLus } from './lignesSaisies'
import { joursPeriode, sinistresNonImpactes } from './sinistres'
import { d } from '../test/jours'

// A list is never read as a record by the rules, even one carrying record members: stored rows and
// claims reach the rules through the readers at the door (lignesSaisies.ts), which take only plain
// objects.

const EFFET = d('01/01/2024')

const periode = { type: 'auto', debut: '01/09/2021', fin: '15/10/2023', echeance: '01/09' }
const sinistre = { type: 'Matériel', resp: '100%', date: '20/07/2023' }
const enListe = <T extends object>(membres: T): T => Object.assign([], membres)

describe('a list is no record', () => {
  it.each<[string, (v: object) => unknown, unknown]>([
    ['joursPeriode', (v) => joursPeriode(periodeLue(v)), null],
    ['interruptionFinaleHistorique', (v) => interruptionFinaleHistorique(periodesLues([v]), EFFET, null), null],
    ['calcTotalFrise', (v) => calcTotalFrise(periodesLues([v]), EFFET, null, 36).total, 0],
    ['sinistresNonImpactes, as a period', (v) => sinistresNonImpactes(periodesLues([v]), sinistresLus([sinistre]), null, 2), []],
    [
      'sinistresNonImpactes, as a claim',
      (v) => sinistresNonImpactes(periodesLues([periode]), sinistresLus([v === periode ? sinistre : enListe(sinistre)]), null, 2),
      [],
    ],
  ])('%s reads the object and skips the list', (_regle, regle, vide) => {
    expect(regle(periode)).not.toEqual(vide)
    expect(regle(enListe(periode))).toEqual(vide)
  })

  it('interruptionFinale skips a gap given as a list', () => {
    const { gaps } = calcTotalFrise(periodesLues([{ type: 'auto', debut: '01/01/2020', fin: '30/06/2021' }]), EFFET, null, 36)
    expect(interruptionFinale(gaps, EFFET, 24)).not.toBeNull()
    expect(interruptionFinale(gaps.map(enListe), EFFET, 24)).toBeNull()
  })
})
