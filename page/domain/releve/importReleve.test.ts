import { describe, expect, it } from 'vitest'
import { periodesLues, sinistresLus } from '../lignesSaisies'
import { importDesReleves, indicatifAssureur, planImport } from './importReleve'
import { lireReleve } from './lireReleve'

const ancien = lireReleve(`Mutuelle Aubrac
Informations arrêtées au 02/04/2022
Souscripteur : M. Paul MARTIN
Date du permis : 12/06/2004
Véhicule : Renault Clio   Immatriculation : AB-123-CD
Date d'effet : 01/04/2018
Date de résiliation : 31/03/2022   Motif : vente du véhicule
Coefficient bonus-malus : 0,80
Sinistres
12/05/2020	Bris de glace	non responsable
`)
const recent = lireReleve(`Boréal Assurances
Informations arrêtées au 10/05/2026
Souscripteur : M. Paul MARTIN
Date du permis : 12/06/2004
Véhicule : Peugeot 308   Immatriculation : EF-456-GH
Date d'effet : 01/04/2022
Date de résiliation : 31/03/2026   Motif : non-paiement
Coefficient bonus-malus : 0,72
Sinistres
12/05/2020	Bris de glace	non responsable
03/09/2024	Matériel	100 %
`)

describe('importing RIs', () => {
  it('makes one history of two insurers, the facts from the latest RI', () => {
    const imp = importDesReleves([recent, ancien])
    expect(imp.periodes).toEqual([
      { debut: '01/04/2018', fin: '31/03/2022', echeance: '01/04', immat: 'AB-123-CD', indicatif: 'Mutuelle Aubrac' },
      { debut: '01/04/2022', fin: '31/03/2026', echeance: '01/04', immat: 'EF-456-GH', indicatif: 'Boréal' },
    ])
    expect(imp.sinistres).toEqual([
      { type: 'Bris de glace', date: '12/05/2020', resp: null },
      { type: 'Matériel', date: '03/09/2024', resp: '100%' },
    ])
    expect(imp.corrections).toEqual({
      nom_souscripteur: 'Paul MARTIN',
      date_permis: '12/06/2004',
      crm_declare: '0.72',
      immatriculation: 'EF-456-GH',
      resiliation: 'non-paiement (31/03/2026)',
    })
  })

  it('keeps the facts of each RI, in date order, as the broker kept them', () => {
    const imp = importDesReleves([recent, ancien], <T>(chemin: string, v: { valeur: T } | null) =>
      chemin === '1:periodes.0.motif' ? null : (v?.valeur ?? null),
    'moto')
    expect(imp.releves).toEqual([
      { assureur: 'Mutuelle Aubrac', arrete_au: '02/04/2022', motif_resiliation: '', date_resiliation: '', crm: '0.80', vehicule: 'moto', periodes: [{ debut: '01/04/2018', fin: '31/03/2022' }] },
      { assureur: 'Boréal Assurances', arrete_au: '10/05/2026', motif_resiliation: 'non-paiement', date_resiliation: '31/03/2026', crm: '0.72', vehicule: 'moto', periodes: [{ debut: '01/04/2022', fin: '31/03/2026' }] },
    ])
    expect(importDesReleves([lireReleve('Bonjour')]).releves).toEqual([])
  })

  it('fills the licence and coefficient of the motorcycle history in a moto case', () => {
    const moto = importDesReleves([recent], undefined, 'moto').corrections
    expect([moto.date_permis_moto, moto.crm_declare_moto, moto.date_permis, moto.crm_declare]).toEqual(['12/06/2004', '0.72', undefined, undefined])
  })

  it('takes a period or claim found on two RIs once', () => {
    const imp = importDesReleves([recent, ancien, recent])
    expect(imp.periodes.map((p) => p.debut)).toEqual(['01/04/2018', '01/04/2022'])
    expect(imp.sinistres.map((s) => s.date)).toEqual(['12/05/2020', '03/09/2024'])
  })

  it('leaves out what the broker unticked and takes his corrections', () => {
    const imp = importDesReleves([recent], <T>(chemin: string, v: { valeur: T } | null) =>
      chemin === '0:coefficient.valeur' ? ('0.68' as T) : chemin.startsWith('0:sinistres.1') ? null : (v?.valeur ?? null),
    )
    expect(imp.corrections.crm_declare).toBe('0.68')
    expect(imp.sinistres).toEqual([{ type: 'Bris de glace', date: '12/05/2020', resp: null }])
  })

  it('adds nothing twice and shows a typed value the RI contradicts', () => {
    const imp = importDesReleves([recent])
    const periodes = periodesLues([{ debut: '01/04/2022', fin: '31/03/2026' }])
    const sinistres = sinistresLus([{ type: 'Matériel', date: '03/09/2024', resp: '100%' }])
    const plan = planImport(imp, periodes, sinistres, { date_permis: '12/06/2004', crm_declare: '0.95' })
    expect(plan.periodes).toEqual([])
    expect(plan.sinistres).toEqual([{ type: 'Bris de glace', date: '12/05/2020', resp: null }])
    expect(plan.conflits).toEqual([{ cle: 'crm_declare', actuelle: '0.95', lue: '0.72' }])
    expect(plan.corrections).not.toHaveProperty('crm_declare')
    expect(plan.corrections).not.toHaveProperty('date_permis')
    expect(plan.dejaPresents).toBe(3)
  })

  it.each([
    ['Boréal Assurances', 'Boréal'],
    ['Mutuelle des Pins', 'Mutuelle des Pins'],
    ['Prévoyance Mutuelle Interprofessionnelle du Rhône', 'Prévoyance Mutuelle'],
    [null, ''],
  ])('the note of %s is %s', (nom, note) => expect(indicatifAssureur(nom)).toBe(note))
})
