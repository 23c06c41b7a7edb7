// The header's status line for a given update state.
import type { EtatMaj } from './updateStatus'
import type { CauseDisque } from '../stores/disque'

export const TEXTE_LOCAL = 'Données enregistrées localement'
export const TEXTE_ECHEC_ENREGISTREMENT =
  "Échec de l'enregistrement local : les dernières saisies ne sont pas enregistrées. Nouvel essai toutes les 5 secondes."
export const TEXTE_STOCKAGE_PLEIN =
  'Stockage plein : les dernières saisies ne sont pas enregistrées. Exportez une sauvegarde (Paramètres), puis effacez d\'anciens dossiers.'

export const TEXTE_STOCKAGE_PRESQUE_PLEIN =
  "Stockage presque plein : archivez d'anciens dossiers pour garder de la place."

// While what the page stores does not reach the disk: nothing typed is kept, and why.
export const TEXTES_DISQUE: Readonly<Record<CauseDisque, string>> = {
  plein:
    "Disque plein : rien de ce qui est saisi n'est conservé. Libérez de la place sur le disque ; l'enregistrement reprendra de lui-même.",
  'lecture-seule':
    "Dossier des données en lecture seule : rien de ce qui est saisi n'est conservé. Rendez-le accessible en écriture, puis redémarrez Talvera.",
  inaccessible:
    "Dossier des données inaccessible : rien de ce qui est saisi n'est conservé. Nouvel essai toutes les 5 secondes.",
  relecture:
    "Les données enregistrées ne se relisent pas : rien de ce qui est saisi n'est conservé. Redémarrez Talvera ; nouvel essai toutes les 5 secondes.",
}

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
  // why the storage does not reach the disk; null or absent when it does
  disque?: CauseDisque | null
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
  // A value that does not read back while the storage refuses writes for want of room is the
  // full storage's doing: its own text says what to do. The disk's other causes come first.
  const disque = stockage.disque === 'relecture' && stockage.plein ? null : stockage.disque
  if (disque) return { texte: TEXTES_DISQUE[disque], maj: false, alerte: true }
  if (stockage.plein) return { texte: TEXTE_STOCKAGE_PLEIN, maj: false, alerte: true, archiver: true }
  if (stockage.echec) return { texte: TEXTE_ECHEC_ENREGISTREMENT, maj: false, alerte: true }
  if (stockage.presquePlein) return { texte: TEXTE_STOCKAGE_PRESQUE_PLEIN, maj: false, alerte: true, archiver: true }
  return { texte: TEXTE_LOCAL, maj: false }
}
