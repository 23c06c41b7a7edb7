import { describe, expect, it } from 'vitest'
import { CAS_AUTO, CAS_MOTO, SYNTHESE_AUTO, SYNTHESE_MOTO, type CasSynthese } from '../test/casSynthese'
import { d } from '../test/jours'
import { correctionsLues } from '../domain/correctionsLues'
import { periodesNormales } from '../workspace/periodes'
import { testWorkspace } from '../test/testWorkspace'
import { syntheseCas } from './synthese'

const reglages = (riMois: number) => ({ riMois, interruptionMois: 24, reliquatJours: 15 })

// The case open in a workspace, on a copy of its data.
function espace(cas: CasSynthese) {
  const { periodes, corrections } = structuredClone(cas)
  return testWorkspace({ periodes, corrections }, { ref: cas.ref, dateEffet: d(cas.dateEffet), motoMode: cas.motoMode })
}

describe('the summary to paste', () => {
  it('of the car case', () => {
    const ws = espace(CAS_AUTO)
    const texte = syntheseCas(ws, {
      produit: 'CMAM RS',
      entrees: { corrections: correctionsLues(ws.data.corrections), periodes: periodesNormales(ws), dateEffet: ws.dateEffet, ...reglages(36) },
    })
    expect(texte.split('\n')).toEqual(SYNTHESE_AUTO)
  })

  it('of the moto case', () => {
    const ws = espace(CAS_MOTO)
    const texte = syntheseCas(ws, {
      produit: '',
      entrees: { corrections: correctionsLues(ws.data.corrections), periodes: periodesNormales(ws), dateEffet: ws.dateEffet, ...reglages(24) },
    })
    expect(texte.split('\n')).toEqual(SYNTHESE_MOTO)
  })
})
