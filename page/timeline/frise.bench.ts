// Time of the timeline model of one case, as built at each draw: three strips (two plates and the
// periods without plate) over 20 periods with notes and 20 claims, their vertical layouts, and the
// coverage summary of the block. Text is measured by a fixed-width function, not a canvas.
import { bench, describe } from 'vitest'
import { calcTotalFrise } from '../domain/coverage'
import { dayFromYMD } from '../domain/days'
import { formatDateFR } from '../domain/formats'
import { disposition } from './friseLayout'
import { construireModele, IMMAT_SANS_PLAQUE } from './friseModel'
import { resumeFrise } from './friseResume'

const PLAQUES = ['AB-123-CD', 'EF-456-GH', '']
const NOTES = ['AXA', 'MAAF résilié non paiement', 'Allianz', 'Prêt du véhicule', '']
const TYPES = ['Matériel', 'Corporel', 'Vol', 'Bris de glace']
const RESPS = ['100%', '50%', '0%', null]

// Twenty periods of about five months each over the last eight years, a few days apart.
const periodes = Array.from({ length: 20 }, (_, i) => {
  const debut = dayFromYMD(2016, 1 + i * 5, 1 + (i % 3) * 4)
  return {
    type: 'auto',
    debut: formatDateFR(debut),
    fin: formatDateFR(debut + 140 + (i % 4) * 10),
    indicatif: NOTES[i % NOTES.length],
    echeance: formatDateFR(debut).slice(0, 5),
    immat: PLAQUES[i % PLAQUES.length],
  }
})

const sinistres = Array.from({ length: 20 }, (_, i) => ({
  type: TYPES[i % TYPES.length],
  date: formatDateFR(dayFromYMD(2021, 1 + i * 2, 3 + i)),
  resp: RESPS[i % RESPS.length],
}))

const E = dayFromYMD(2024, 9, 1)
const mesure = (texte: string, police: string): number => texte.length * (police.includes('9px') ? 5.4 : 4.8)
const FILTRES = ['AB-123-CD', 'EF-456-GH', IMMAT_SANS_PLAQUE]

function modeleDuCas(): number {
  let hauteur = 0
  for (const immatFilter of FILTRES) {
    const m = construireModele({ dateEffet: E, totalMonths: 36, periodes, immatFilter, sinistres }, 700, mesure)
    if (m) hauteur += disposition(m.rangs).hauteur
  }
  const couverture = calcTotalFrise(periodes, E, null, 36, 15)
  resumeFrise({ couverture, periodes, dateEffet: E, filterType: null, totalMonths: 36, interruptionMois: 24 })
  return hauteur
}

describe('timeline model of one case', () => {
  bench('3 strips, 20 periods, 20 claims: model, layout and summary', () => {
    modeleDuCas()
  }, { time: 2000, warmupIterations: 200 })
})
