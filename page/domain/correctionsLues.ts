// The corrections of a case that the checks of the validation columns read, read once where they
// enter: the declared coefficients, licence dates and usage as text ("" when missing or not
// readable as text), the two claim lists in normal form (./lignesSaisies) and the relevés imported
// (./releve/relevesLus). A case's corrections keep whatever a backup or an older version wrote
// under them, so past this reader no rule checks their type again.
//
//   correctionsLues(v)   the read corrections; anything that is no object reads as none typed

import { champTexte, objetOuVide } from './lecture'
import { type Sinistre, sinistresLus } from './lignesSaisies'
import { lireRelevesLus, type ReleveLu } from './releve/relevesLus'

// The keys of the texts and of the claim lists, as stored.
export type TexteCorrection =
  | 'crm_declare'
  | 'crm_declare_moto'
  | 'date_permis'
  | 'date_permis_auto'
  | 'date_permis_moto'
  | 'usage_vehicule'
export type ListeSinistres = 'sinistres_saisis' | 'sinistres_saisis_moto'

export type CorrectionsLues = Record<TexteCorrection, string> &
  Record<ListeSinistres, Sinistre[]> & {
    releves: ReleveLu[]
  }

export function correctionsLues(v: unknown): CorrectionsLues {
  const o = objetOuVide(v)
  return {
    crm_declare: champTexte(o, 'crm_declare'),
    crm_declare_moto: champTexte(o, 'crm_declare_moto'),
    date_permis: champTexte(o, 'date_permis'),
    date_permis_auto: champTexte(o, 'date_permis_auto'),
    date_permis_moto: champTexte(o, 'date_permis_moto'),
    usage_vehicule: champTexte(o, 'usage_vehicule'),
    sinistres_saisis: sinistresLus(o.sinistres_saisis),
    sinistres_saisis_moto: sinistresLus(o.sinistres_saisis_moto),
    releves: lireRelevesLus(o),
  }
}
