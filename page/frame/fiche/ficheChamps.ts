// The typed fields the printed sheet repeats, with the labels of the validation columns, in their
// order. Only filled fields are printed; the computed figures come from the validation itself.

import { champTexte } from '../../domain/lecture'

export interface ChampFiche {
  label: string
  cle: string
}

export interface GroupeFiche {
  titre: string
  champs: readonly ChampFiche[]
}

const VEHICULE_AUTO: readonly ChampFiche[] = [
  { label: 'Immatriculation', cle: 'immatriculation' },
  { label: '1ère MEC', cle: 'date_immatriculation' },
  { label: 'Nom carte grise', cle: 'nom_cg' },
  { label: 'Financement', cle: 'mode_financement' },
  { label: 'Puissance fisc.', cle: 'puissance_fiscale' },
  { label: 'Usage', cle: 'usage_vehicule' },
  { label: "Date d'acq.", cle: 'date_acquisition' },
]

const PERMIS_AUTO: readonly ChampFiche[] = [
  { label: 'Nom', cle: 'nom_souscripteur' },
  { label: 'Naissance', cle: 'date_naissance' },
  { label: 'Permis', cle: 'date_permis' },
  { label: 'Type de permis', cle: 'type_permis' },
  { label: 'Origine permis', cle: 'origine_permis' },
]

const VEHICULE_MOTO: readonly ChampFiche[] = [
  { label: 'Immatriculation', cle: 'immatriculation' },
  { label: '1ère MEC', cle: 'date_immatriculation' },
  { label: 'Nom carte grise', cle: 'nom_cg' },
  { label: 'Catégorie', cle: 'categorie_vehicule' },
  { label: 'Cylindrée', cle: 'cylindree' },
  { label: "Date d'acq.", cle: 'date_acquisition' },
  { label: 'Financement', cle: 'mode_financement' },
  { label: 'Usage', cle: 'usage_2roues' },
]

const CONDUCTEUR_MOTO: readonly ChampFiche[] = [
  { label: 'Nom', cle: 'nom_souscripteur' },
  { label: 'Naissance', cle: 'date_naissance' },
  { label: 'Permis auto', cle: 'date_permis_auto' },
  { label: 'Permis moto', cle: 'date_permis_moto' },
  { label: 'Type de permis', cle: 'type_permis_moto' },
  { label: 'Origine permis', cle: 'origine_permis_moto' },
]

export function groupesFiche(moto: boolean): GroupeFiche[] {
  return moto
    ? [
        { titre: 'Véhicule', champs: VEHICULE_MOTO },
        { titre: 'Conducteur', champs: CONDUCTEUR_MOTO },
      ]
    : [
        { titre: 'Véhicule', champs: VEHICULE_AUTO },
        { titre: 'Permis', champs: PERMIS_AUTO },
      ]
}

export interface ValeurFiche {
  label: string
  valeur: string
}

// The filled fields of a group, as stored text, trimmed; blank ones are left out.
export function champsRemplis(corrections: unknown, champs: readonly ChampFiche[]): ValeurFiche[] {
  return champs
    .map((c) => ({ label: c.label, valeur: champTexte(corrections, c.cle).trim() }))
    .filter((c) => c.valeur !== '')
}

// The date and time of printing, as 15/12/2026 à 09:05.
export function horodatage(d: Date): string {
  const deux = (n: number): string => String(n).padStart(2, '0')
  return `${deux(d.getDate())}/${deux(d.getMonth() + 1)}/${d.getFullYear()} à ${deux(d.getHours())}:${deux(d.getMinutes())}`
}
