// The rows of the two validation columns, car and motorcycle, in screen order. The columns and
// the printed sheet are both drawn from these lists.

import type { TypeNormalisation } from './corrections'
import type { OptionTri } from './TriButtons.vue'
import { CLE_SINISTRES_AUTO, CLE_SINISTRES_MOTO } from '../../workspace/sinistresSaisis'

// A row the broker fills: a text field normalised by kind, a drop-down or toggle buttons.
export type ChampSaisi =
  | { kind: 'texte'; label: string; cle: string; placeholder: string; type?: TypeNormalisation }
  | { kind: 'liste'; label: string; cle: string; options: readonly string[] }
  | { kind: 'boutons'; label: string; cle: string; options: readonly OptionTri[] }

// A row of a history: a typed row, a figure of the validation, or the declared coefficient that
// carries the history's warning.
export type ChampHistorique =
  | ChampSaisi
  | { kind: 'mois'; label: string }
  | { kind: 'interruption'; label: string }
  | { kind: 'crm'; label: string; cle: string; placeholder: string }

export interface GroupeChamps {
  titre: string
  champs: readonly ChampSaisi[]
}

// One history: `nom` picks its result of the validation; the titles are those of the sheet.
export interface Historique {
  nom: 'auto' | 'moto'
  titre: string
  champs: readonly ChampHistorique[]
  cleSinistres: string
  titreSinistres: string
}

export interface ColonneValidation {
  groupes: readonly GroupeChamps[]
  historiques: readonly Historique[]
}

const DATE = 'JJ/MM/YYYY'
const date = (label: string, cle: string): ChampSaisi => ({ kind: 'texte', label, cle, placeholder: DATE, type: 'date' })
const texte = (label: string, cle: string, placeholder: string): ChampSaisi => ({ kind: 'texte', label, cle, placeholder })

const IMMATRICULATION: ChampSaisi = { kind: 'texte', label: 'Immatriculation', cle: 'immatriculation', placeholder: 'AA-123-BB', type: 'plaque' }
const MEC = date('1ère MEC', 'date_immatriculation')
const NOM_CG = texte('Nom carte grise', 'nom_cg', 'Nom sur la carte grise…')
const FINANCEMENT: ChampSaisi = { kind: 'boutons', label: 'Financement', cle: 'mode_financement', options: [{ label: 'Leasing', color: 'amber' }] }
const ACQUISITION = date("Date d'acq.", 'date_acquisition')
const NOM = texte('Nom', 'nom_souscripteur', 'Nom du conducteur…')
const NAISSANCE = date('Naissance', 'date_naissance')
const ORIGINES = ['Français', 'Européen', 'Étranger']
const RESILIATION = texte('Résiliation', 'resiliation', 'Résiliation…')
const INTERRUPTION: ChampHistorique = { kind: 'interruption', label: 'Interruption' }
const crm = (label: string, cle: string): ChampHistorique => ({ kind: 'crm', label, cle, placeholder: '0.00' })

export const COLONNES: Readonly<Record<'auto' | 'moto', ColonneValidation>> = {
  auto: {
    groupes: [
      {
        titre: 'Véhicule',
        champs: [
          IMMATRICULATION,
          MEC,
          NOM_CG,
          FINANCEMENT,
          texte('Puissance fisc.', 'puissance_fiscale', 'CV…'),
          {
            kind: 'liste',
            label: 'Usage',
            cle: 'usage_vehicule',
            options: ['Privé', 'Privé / trajet travail', 'Professionnel', 'Tous déplacements'],
          },
          ACQUISITION,
        ],
      },
      {
        titre: 'Permis',
        champs: [
          NOM,
          NAISSANCE,
          date('Permis', 'date_permis'),
          texte('Type de permis', 'type_permis', 'AM / BSR / A1…'),
          { kind: 'liste', label: 'Origine permis', cle: 'origine_permis', options: ORIGINES },
        ],
      },
    ],
    historiques: [
      {
        nom: 'auto',
        titre: 'Antécédents',
        champs: [
          date('PAD', 'date_non_assurance'),
          { kind: 'mois', label: 'Mois assurance' },
          INTERRUPTION,
          crm('CRM déclaré', 'crm_declare'),
          RESILIATION,
        ],
        cleSinistres: CLE_SINISTRES_AUTO,
        titreSinistres: 'Sinistres',
      },
    ],
  },
  moto: {
    groupes: [
      {
        titre: 'Véhicule',
        champs: [
          IMMATRICULATION,
          MEC,
          NOM_CG,
          texte('Catégorie', 'categorie_vehicule', 'Catégorie…'),
          texte('Cylindrée', 'cylindree', 'cm3…'),
          ACQUISITION,
          FINANCEMENT,
          texte('Usage', 'usage_2roues', 'Usage moto…'),
        ],
      },
      {
        titre: 'Conducteur',
        champs: [
          NOM,
          NAISSANCE,
          date('Permis auto', 'date_permis_auto'),
          date('Permis moto', 'date_permis_moto'),
          texte('Type de permis', 'type_permis_moto', 'A1 / A2 / A / B + 7h…'),
          { kind: 'liste', label: 'Origine permis', cle: 'origine_permis_moto', options: ORIGINES },
        ],
      },
    ],
    historiques: [
      {
        nom: 'auto',
        titre: 'Antécédents auto',
        champs: [
          { kind: 'mois', label: 'Mois ass. auto' },
          INTERRUPTION,
          crm('CRM auto', 'crm_declare'),
          RESILIATION,
        ],
        cleSinistres: CLE_SINISTRES_AUTO,
        titreSinistres: 'Sinistres auto',
      },
      {
        nom: 'moto',
        titre: 'Antécédents moto',
        champs: [
          date('PAD moto', 'date_non_assurance_moto'),
          { kind: 'mois', label: 'Mois ass. moto' },
          INTERRUPTION,
          crm('CRM moto', 'crm_declare_moto'),
        ],
        cleSinistres: CLE_SINISTRES_MOTO,
        titreSinistres: 'Sinistres moto',
      },
    ],
  },
}

function libellesDe(colonne: ColonneValidation): Record<string, string> {
  const champs = [...colonne.groupes.flatMap((g) => g.champs), ...colonne.historiques.flatMap((h) => h.champs)]
  return Object.fromEntries(champs.flatMap((c) => ('cle' in c ? [[c.cle, c.label]] : [])))
}

// The label of each correction key as the column of this mode names it; a key the mode does not
// show takes its car label.
export function libellesCorrections(motoMode: boolean): Record<string, string> {
  return { ...libellesDe(COLONNES.auto), ...(motoMode ? libellesDe(COLONNES.moto) : {}) }
}
