import { describe, expect, it } from 'vitest'
import { coefficientDans, datesDans, echeanceDans, plaquesDans, responsabiliteDans } from './valeurs'
import { lireNature } from './natures'
import { lireMotif } from './motifs'

describe('dates in a line', () => {
  it.each([
    ['le 01/04/2019', '01/04/2019', undefined],
    ['01.04.2019', '01/04/2019', undefined],
    ['2019-04-01', '01/04/2019', undefined],
    ['depuis le 1er avril 2019', '01/04/2019', undefined],
    ['12 mai 2026', '12/05/2026', undefined],
    ['1 April 2019', '01/04/2019', undefined],
    ['né le 12/03/80', '12/03/1980', 'année écrite sur deux chiffres (12/03/80)'],
    ['le 05/09/21', '05/09/2021', 'année écrite sur deux chiffres (05/09/21)'],
  ])('%s gives %s', (ligne, attendu, incertain) => {
    const [d] = datesDans(ligne)
    expect(d.valeur).toBe(attendu)
    expect(d.incertain).toBe(incertain)
  })

  it.each(['31/04/2024', '29/02/2023', 'n° 12/345/6789', '1 250,00 €', 'AB-123-CD', '32 mai 2020'])('%s holds no date', (ligne) => {
    expect(datesDans(ligne)).toEqual([])
  })

  it('finds every date of a line in order', () => {
    expect(datesDans('Du 01/04/2019 au 31 mars 2022').map((d) => d.valeur)).toEqual(['01/04/2019', '31/03/2022'])
  })
})

describe('anniversaries', () => {
  it.each([
    ['01/04', '01/04'],
    ['1er avril', '01/04'],
    ['15.09', '15/09'],
    ['01/04/2019', '01/04'],
  ])('%s gives %s', (t, e) => expect(echeanceDans(t)?.valeur).toBe(e))
  it.each(['13/13', 'avril', ''])('%s gives nothing', (t) => expect(echeanceDans(t)).toBeNull())
})

describe('plates', () => {
  it.each([
    ['AB-123-CD', 'AB-123-CD'],
    ['AB 123 CD', 'AB-123-CD'],
    ['immatriculé AB123CD.', 'AB-123-CD'],
  ])('%s gives %s', (t, e) => expect(plaquesDans(t)[0]?.valeur).toBe(e))
  it.each(['ABC-123-CD', 'AB-1234-CD', 'ab-123-cd'])('%s is no plate', (t) => expect(plaquesDans(t)).toEqual([]))
})

describe('responsibility', () => {
  it.each([
    ['Responsable', '100%', undefined],
    ['non responsable', '0%', undefined],
    ['Non-responsable', '0%', undefined],
    ['partiellement responsable', '50%', undefined],
    ['50 %', '50%', undefined],
    ['Resp. 100%', '100%', undefined],
    ['0 %', '0%', undefined],
    ['responsable à 50 %', '50%', undefined],
    ['Responsabilité : nulle', '0%', undefined],
    ['Not at fault', '0%', undefined],
    ['At fault', '100%', undefined],
    ['25 %', '50%', 'part de 25 % lue comme partielle'],
    ['non responsable (100 %)', '0%', 'les mots et le pourcentage diffèrent (100 %)'],
  ])('%s gives %s', (t, e, incertain) => {
    const r = responsabiliteDans(t)
    expect(r?.valeur).toBe(e)
    expect(r?.incertain).toBe(incertain)
  })
  it.each(['Responsabilité', 'Matériel', '1 250,00 €'])('%s gives none', (t) => expect(responsabiliteDans(t)).toBeNull())
})

describe('coefficients after their label', () => {
  it.each([
    [': 0,68', false, false, '0.68', undefined],
    ['0.68', false, false, '0.68', undefined],
    [': 68', false, false, '0.68', undefined],
    ['68 %', false, false, '0.68', undefined],
    ['au 01/04/2025 : 0,68', false, false, '0.68', undefined],
    [': 50 % depuis 3 ans', true, false, '0.47', undefined],
    [': 50 %', true, false, '0.50', undefined],
    [': 32 %', true, false, '0.68', 'bonus de 32 % lu comme coefficient 0,68'],
    [': 25 %', false, true, '1.25', 'malus de 25 % lu comme coefficient 1,25'],
    [': 68 (soit un bonus de 32 %)', false, false, '0.68', undefined],
    [': 4,20', false, false, '4.20', 'coefficient hors de l’échelle 0,50 – 3,50'],
  ])('%s gives %s', (t, bonus, malus, e, incertain) => {
    const c = coefficientDans(t, bonus, malus)
    expect(c?.valeur).toBe(e)
    expect(c?.incertain).toBe(incertain)
  })
  it.each([': néant', 'au 01/04/2025', ''])('%s gives none', (t) => expect(coefficientDans(t, false, false)).toBeNull())
})

describe('claim natures onto the claim types', () => {
  it.each([
    ['Dommages matériels', 'Matériel', undefined],
    ['Collision avec un tiers', 'Matériel', undefined],
    ['Corporel', 'Corporel', undefined],
    ['Accident matériel et corporel', 'Corporel', undefined],
    ['Bris de glaces', 'Bris de glace', undefined],
    ['Vol du véhicule', 'Vol', undefined],
    ['Tentative de vol', 'Tentative de vol', undefined],
    ['Incendie', 'Incendie', undefined],
    ['Catastrophe naturelle', 'Autres', undefined],
    ['Accident', 'Matériel', 'nature non précisée'],
    ['Sinistre', 'Autres', 'nature non reconnue'],
    ['Vol et incendie', 'Vol', 'plusieurs natures dans la ligne'],
  ])('%s gives %s', (t, e, incertain) => {
    const n = lireNature(t)
    expect(n?.type).toBe(e)
    expect(n?.incertain).toBe(incertain)
  })
  it.each(['Volkswagen Golf', 'Peugeot 208', ''])('%s is no nature', (t) => expect(lireNature(t)).toBeNull())
})

describe('termination reasons', () => {
  it.each([
    ['échéance', 'échéance', undefined],
    ['Non-paiement de cotisation', 'non-paiement', undefined],
    ['sinistralité', 'sinistralité', undefined],
    ['vente du véhicule', 'vente', undefined],
    ["à l'échéance, à la demande de l'assuré", "demande de l'assuré", undefined],
    ['Loi Hamon', 'loi Hamon', undefined],
    ['convenance', 'autre', 'motif non reconnu : « convenance »'],
  ])('%s gives %s', (t, e, incertain) => {
    const m = lireMotif(t)
    expect(m?.motif).toBe(e)
    expect(m?.incertain).toBe(incertain)
  })
})
