import { describe, expect, it } from 'vitest'
import { getContrat, saveContrat } from './contrats'
import { stockage } from '../test/setup'
import { planter } from '../test/stockageDeTest'

// What one dossier save gives the storage to write, with 0, 1,000 and 4,000 dossiers stored by
// earlier versions (moved at the first operation): one dossier, whatever the number of others.

const BUDGET_CARACTERES = 64 * 1024

const periode = (i: number) => ({ type: i % 2 ? 'moto' : 'auto', debut: `01/09/${2014 + i}`, fin: `31/08/${2015 + i}`,
  indicatif: `Assureur ${i}`, echeance: '01/09', immat: 'AB-123-CD' })
const donnees = (n: number) => ({
  dateEffet: '2025-03-01T00:00:00.000Z', motoMode: false, periodes: Array.from({ length: 6 }, (_, i) => periode(i + n % 3)),
  periodesExpanded: false, commentaire: 'MV // dmd RI supp 2 / 2 // PC 01/03/25 // reste ok', validationHidden: false,
  corrections: { crm_declare: '0.85', date_permis: '15/03/2008', sinistres_saisis: [
    { type: 'Matériel', date: '10/01/2019', resp: '100%' }, { type: 'Corporel', date: '05/06/2021', resp: '50%' }] },
})
const ref = (i: number) => `AB${100000 + i}`

// The old key holding n dossiers, as earlier versions stored them.
function planterAnciens(n: number): void {
  const anciens = Object.fromEntries(Array.from({ length: n }, (_, i) => [ref(i), {
    user_id: 'local', ref: ref(i), data: donnees(i), version: 4, updated_at: '2026-12-15T09:30:00.000Z' }]))
  if (n > 0) planter(stockage, { talvera_portable_contrats_v1: JSON.stringify(anciens) })
}

describe('characters written by one save', () => {
  it.each([0, 1000, 4000])('with %i dossiers stored', async (n) => {
    planterAnciens(n)
    await getContrat('local', ref(0))
    const avant = stockage.caracteresEcrits
    await saveContrat('local', ref(0), { ...donnees(0), commentaire: 'Relancer le client' }, 4)
    const ecrits = stockage.caracteresEcrits - avant
    console.log(`[mesure] ${n} dossiers: ${ecrits} characters written by one save`)
    expect(ecrits).toBeLessThanOrEqual(BUDGET_CARACTERES)
  })
})
