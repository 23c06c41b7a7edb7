// The header's status line for a given update state.
import type { EtatMaj } from './updateStatus'

export const TEXTE_LOCAL = 'Données enregistrées localement'

export interface StatutEntete {
  texte: string
  // true while an update is under way: shown in the accent colour and kept on narrow windows
  maj: boolean
}

export function statutEntete(etat: EtatMaj, version: string | null, progression: number): StatutEntete {
  if (etat === 'telechargement') {
    return { texte: `Téléchargement de la version ${version ?? ''}… ${progression} %`, maj: true }
  }
  if (etat === 'installation') {
    return { texte: `Installation de la version ${version ?? ''}, l'application va redémarrer…`, maj: true }
  }
  return { texte: TEXTE_LOCAL, maj: false }
}
