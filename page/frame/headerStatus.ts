// The header's status line for a given update state.
import type { EtatMaj } from './updateStatus'

export const TEXTE_LOCAL = 'Données enregistrées localement'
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

export function statutEntete(
  etat: EtatMaj,
  version: string | null,
  progression: number,
  stockagePlein = false,
  stockagePresquePlein = false,
): StatutEntete {
  if (etat === 'telechargement') {
    return { texte: `Téléchargement de la version ${version ?? ''}… ${progression} %`, maj: true }
  }
  if (etat === 'installation') {
    return { texte: `Installation de la version ${version ?? ''}, l'application va redémarrer…`, maj: true }
  }
  if (stockagePlein) return { texte: TEXTE_STOCKAGE_PLEIN, maj: false, alerte: true, archiver: true }
  if (stockagePresquePlein) return { texte: TEXTE_STOCKAGE_PRESQUE_PLEIN, maj: false, alerte: true, archiver: true }
  return { texte: TEXTE_LOCAL, maj: false }
}
