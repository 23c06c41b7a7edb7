import { useConfigStore } from '../stores/configStore'
import { useAnnulationStore } from '../ui/annulation'
import type { Workspace } from '../workspace/workspaceTypes'
import { syntheseCas } from './synthese'
import { entreesValidation } from './validation/validationEntrees'

// Puts the summary of a case on the clipboard and says so in the page's toast; a clipboard that
// refuses is said too. From the actions menu and from Ctrl+Shift+S.

export const RACCOURCI_SYNTHESE = 'Ctrl+Maj+S'

export async function copierSynthese(ws: Workspace): Promise<boolean> {
  const config = useConfigStore()
  const colonne = ws.motoMode ? 'moto' : 'auto'
  const texte = syntheseCas(ws, {
    produit: config.resolveCompagnie(ws.ref),
    entrees: entreesValidation(ws, colonne, config),
  })
  const toast = useAnnulationStore()
  try {
    await navigator.clipboard.writeText(texte)
  } catch (err) {
    console.error('[antecedents] clipboard refused the summary:', err)
    toast.informer('Copie impossible : le presse-papiers a refusé la synthèse.')
    return false
  }
  toast.informer('Synthèse copiée dans le presse-papiers')
  return true
}

// Ctrl+Shift+S (Cmd on a Mac), without Alt.
export function estRaccourciSynthese(e: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey'>): boolean {
  return (e.ctrlKey || e.metaKey) && e.shiftKey && !e.altKey && e.key.toLowerCase() === 's'
}
