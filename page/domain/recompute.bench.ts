// Time of a full recompute of one case, as done on every keystroke: 20 periods and 20 claims, the
// coverage totals of the car window (36 months) and of the moto window (24 months), and the four
// vigils of each history merged; the two validation columns' assemblies over the same case; and the
// year-by-year detail of the coefficient over all its periods and claims.
import { bench, describe } from 'vitest'
import { correctionsLues } from './correctionsLues'
import { calcTotalFrise } from './coverage'
import { detailCalculCrm } from './crm'
import { detailHistorique } from './detailHistorique'
import {
  crmGuardVigil,
  crmSinistresVigil,
  fusionnerVigils,
  perteBonusVigil,
  sinistreNonImpacteVigil,
  type Vigil,
} from './vigils'
import { dayFromYMD } from './days'
import { formatDateFR, parseDateFR } from './formats'
import type { Sinistre } from './lignesSaisies'
import { type EntreesValidation, validationAuto, validationMoto } from './validation'

const TYPES = ['Matériel', 'Corporel']
const RESPS = ['100%', '50%', '0%', '100%']

// Ten yearly car periods and ten moto periods of eight months, with a few gaps.
const periodes = Array.from({ length: 20 }, (_, i) => {
  const moto = i % 2 === 1
  const n = Math.floor(i / 2)
  const start = moto ? dayFromYMD(2016, 1 + n * 9, 10) : dayFromYMD(2014 + n, 9, 1)
  const end = moto ? start + 240 : dayFromYMD(2015 + n, n === 6 ? 8 : 9, n === 6 ? 20 : 1)
  return {
    type: moto ? 'moto' : 'auto',
    debut: formatDateFR(start),
    fin: formatDateFR(end),
    indicatif: '',
    echeance: formatDateFR(start).slice(0, 5),
    immat: moto ? 'AB-123-CD' : 'EF-456-GH',
  }
})

// Twenty claims over ten years, one of them before any period (assumed anniversary).
const claims: Sinistre[] = Array.from({ length: 20 }, (_, i) => ({
  type: TYPES[i % 2],
  date: formatDateFR(dayFromYMD(2013 + Math.floor(i / 2), 3 + (i % 2) * 4, 5 + i)),
  resp: RESPS[i % 4],
  retire: false,
}))
const sinistresAuto = claims.slice(0, 10)
const sinistresMoto = claims.slice(10)

const effet = parseDateFR('01/09/2024')
const permisTexte = '15/03/2008'
const permis = parseDateFR(permisTexte)
const declared = '0.50'
const RELIQUAT = 15
const INTERRUPTION = 24

function history(filtre: 'auto' | 'moto', months: number, sinistres: readonly Sinistre[], label: string): Vigil | null {
  const total = calcTotalFrise(periodes, effet, filtre, months, RELIQUAT)
  return fusionnerVigils(
    crmGuardVigil(declared, permis, effet, permisTexte, label),
    crmSinistresVigil(declared, permis, effet, periodes, sinistres, filtre, formatDateFR, label),
    perteBonusVigil(declared, total.gaps, effet, INTERRUPTION, formatDateFR, label),
    sinistreNonImpacteVigil(periodes, sinistres, filtre, formatDateFR),
  )
}

function recompute(): [Vigil | null, Vigil | null] {
  return [history('auto', 36, sinistresAuto, 'CRM auto'), history('moto', 24, sinistresMoto, 'CRM moto')]
}

describe('full recompute of one case', () => {
  bench(
    '20 periods, 20 claims: car and moto totals and vigils',
    () => {
      recompute()
    },
    { time: 2000, warmupIterations: 200 },
  )
})

// The case as the columns read it: its corrections read at the door, then every claim of the car list
// against every period in the car column, then both histories of the moto column.
const stockees = {
  crm_declare: declared,
  crm_declare_moto: declared,
  date_permis: permisTexte,
  date_permis_auto: permisTexte,
  date_permis_moto: permisTexte,
  sinistres_saisis: sinistresAuto,
  sinistres_saisis_moto: sinistresMoto,
}
const colonne = (riMois: number): EntreesValidation => ({
  corrections: correctionsLues(stockees),
  periodes,
  dateEffet: effet,
  riMois,
  interruptionMois: INTERRUPTION,
  reliquatJours: RELIQUAT,
})
const entreesMoto = colonne(24)

describe('validation columns of one case', () => {
  bench(
    '20 periods, 20 claims: car column and moto column assemblies',
    () => {
      validationAuto(colonne(36))
      validationMoto(colonne(24))
    },
    { time: 2000, warmupIterations: 200 },
  )
})

// Every claim against every period, claims no period covers at an assumed licence anniversary.
describe('detail of the coefficient', () => {
  bench(
    '20 periods, 20 claims: year-by-year detail of the coefficient',
    () => {
      detailCalculCrm(permis, effet, periodes, claims, null, 2, true)
    },
    { time: 2000, warmupIterations: 200 },
  )
})

// What opening "Détail du calcul" computes: the warning's check, then the detail of the moto column's
// car history (its claims against every car period) and of its motorcycle history.
describe('detail of the coefficient as opened', () => {
  bench(
    '20 periods, 20 claims: detail of both histories of the moto column',
    () => {
      detailHistorique(entreesMoto, 'moto', 'auto')
      detailHistorique(entreesMoto, 'moto', 'moto')
    },
    { time: 2000, warmupIterations: 200 },
  )
})
