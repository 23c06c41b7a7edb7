// The header's status line for a given update state.
import type { EtatMaj } from './updateStatus'

export const TEXTE_LOCAL = 'Données enregistrées localement'
export const TEXTE_ECHEC_ENREGISTREMENT =
  "Échec de l'enregistrement local : les dernières saisies ne sont pas enregistrées. Nouvel essai toutes les 5 secondes."
export const TEXTE_STOCKAGE_PLEIN =
  'Stockage plein : les dernières saisies ne sont pas enregistrées. Exportez une sauvegarde (Paramètres), puis effacez d\'anciens dossiers.'

export const TEXTE_STOCKAGE_PRESQUE_PLEIN =
  "Stockage presque plein : archivez d'anciens dossiers pour garder de la place."

export interface StatutEntete {
  texte: string
  // true while an update is under way: shown in the accent colour and kept on narrow windows
  maj: boolean
  // true while the storage is full: shown in red and kept on narrow windows
  alerte?: boolean
  // true while the storage is full or nearly full: the header offers to archive old dossiers
  archiver?: boolean
}

// What the storage says of the last writes: full (refused for want of space), a write refused
// for another reason, nearly full.
export interface EtatStockage {
  plein?: boolean
  echec?: boolean
  presquePlein?: boolean
}

export function statutEntete(
  etat: EtatMaj,
  version: string | null,
  progression: number,
  stockage: EtatStockage = {},
): StatutEntete {
  if (etat === 'telechargement') {
    return { texte: `Téléchargement de la version ${version ?? ''}… ${progression} %`, maj: true }
  }
  if (etat === 'installation') {
    return { texte: `Installation de la version ${version ?? ''}, l'application va redémarrer…`, maj: true }
  }
  if (stockage.plein) return { texte: TEXTE_STOCKAGE_PLEIN, maj: false, alerte: true, archiver: true }
  if (stockage.echec) return { texte: TEXTE_ECHEC_ENREGISTREMENT, maj: false, alerte: true }
  if (stockage.presquePlein) return { texte: TEXTE_STOCKAGE_PRESQUE_PLEIN, maj: false, alerte: true, archiver: true }
  return { texte: TEXTE_LOCAL, maj: false }
}
