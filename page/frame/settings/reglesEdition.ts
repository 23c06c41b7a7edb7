// The editable copies of the five rule fields behind the settings dialog, and how they turn back
// into the `talvera` module's members when saved. Ranges and defaults come from REGLAGES. Pure.
//
// API (stable):
//   LIBELLES_REGLES                 the label of each rule field
//   ValeursRegles                   the fields' values as the inputs give them
//   champsDepuisConfig(derives)     the field values from the configuration's derived settings
//   moduleDepuisChamps(valeurs)     { ri_mois, frise, hamon } to save; out of range gives the default
//   notesReglages(valeurs)          per field whose typed value is not the one saved, why and what is kept

import { type CleReglage, lireReglage, REGLAGES } from '../../domain/reglages'

export const LIBELLES_REGLES: Readonly<Record<CleReglage, string>> = {
  auto: 'Contrat auto (mois)',
  moto: 'Mode moto (mois)',
  interruption: 'Interruption (mois)',
  reliquat: 'Reliquat minimum (jours)',
  hamon: 'Délai (jours)',
}

// A field's value as the input gives it: a number, or the text when it does not read as one.
export type ValeursRegles = Record<CleReglage, number | string>

export interface ReglagesDerives {
  talveraRiMois: { auto: number; moto: number }
  talveraFrise: { interruptionMois: number; reliquatJours: number }
  talveraHamonJours: number
}

export function champsDepuisConfig(d: ReglagesDerives): ValeursRegles {
  return {
    auto: d.talveraRiMois.auto,
    moto: d.talveraRiMois.moto,
    interruption: d.talveraFrise.interruptionMois,
    reliquat: d.talveraFrise.reliquatJours,
    hamon: d.talveraHamonJours,
  }
}

export function moduleDepuisChamps(valeurs: ValeursRegles) {
  const lu = (cle: CleReglage) => lireReglage(valeurs[cle], cle)
  return {
    ri_mois: { auto: lu('auto'), moto: lu('moto') },
    frise: { interruption_mois: lu('interruption'), reliquat_jours: lu('reliquat') },
    hamon: { jours: lu('hamon') },
  }
}

function texteChamp(valeur: number | string | undefined): string {
  return valeur === undefined ? '' : String(valeur).trim()
}

// What the broker is told under a field whose value was not saved as typed: the cause, then the
// value kept (the default for an empty, unreadable or out-of-range value; the whole part of a
// decimal).
export function notesReglages(valeurs: ValeursRegles): Partial<Record<CleReglage, string>> {
  const notes: Partial<Record<CleReglage, string>> = {}
  for (const cle of Object.keys(REGLAGES) as CleReglage[]) {
    const texte = texteChamp(valeurs[cle])
    const retenue = lireReglage(valeurs[cle], cle)
    if (texte === String(retenue)) continue
    const { min, max } = REGLAGES[cle]
    const n = Number.parseInt(texte, 10)
    let cause: string
    if (texte === '') cause = 'Champ vide'
    else if (Number.isNaN(n)) cause = `« ${texte} » n'est pas un nombre`
    else if (n < min || n > max) cause = `${texte} est hors de la plage ${min} à ${max}`
    else cause = `${texte} n'est pas un nombre entier`
    notes[cle] = `${cause} : valeur retenue ${retenue}.`
  }
  return notes
}
