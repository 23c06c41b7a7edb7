import { normaliserReference } from '../domain/reference'
import { getContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { contenuAReporter } from './contenu'
import { dossierLu } from './dossier'
import type { Enregistrement } from './enregistrement'
import type { EtatWorkspaces } from './etatWorkspaces'
import { VALIDATION_HIDDEN_DEFAULT, type Workspace } from './workspaceTypes'

// The loading of a reference into a workspace, for the workspace manager. A changed dossier is
// saved before its reference is left, and a failed save keeps it. Unsaved content brought back by
// restore (`_pendingData`) belongs to the reference it was typed under: it stays in the list until
// a load has put it back in the workspace, and leaving that reference first files it there.

export function chargement(
  etat: EtatWorkspaces,
  enregistrement: Enregistrement,
  persist: () => boolean,
  activate: (id: string) => void,
) {
  const { markDirty, saveWs, enregistrerSiModifie } = enregistrement

  // Content restored for this reference whose load failed becomes the
  // workspace's unsaved content again, so that it is filed before the
  // reference is left.
  function reprendreEnAttente(ws: Workspace): void {
    if (!ws._pendingData) return
    ws.data = ws._pendingData
    ws._pendingData = null
    ws.saveState = 'dirty'
  }

  async function viderReference(ws: Workspace): Promise<void> {
    if (!ws.ref) return
    reprendreEnAttente(ws)
    if (!(await enregistrerSiModifie(ws))) return
    ws.ref = ''
    ws.dateEffet = null
    ws.data = {}
    ws.saveState = 'empty'
    persist()
  }

  async function loadByRef(ws: Workspace, texte: string): Promise<void> {
    // A reference typed while the dossier is read waits for the read to end.
    if (ws.saveState === 'loading') return
    const reference = normaliserReference(texte)
    if (!reference) return viderReference(ws)
    if (reference === ws.ref && ['saved', 'dirty', 'error'].includes(ws.saveState)) {
      await enregistrerSiModifie(ws)
      return
    }
    if (ws.ref) {
      if (reference !== ws.ref) reprendreEnAttente(ws)
      if (!(await enregistrerSiModifie(ws))) return
    }

    const report = contenuAReporter(ws)
    ws.ref = reference
    ws.saveState = 'loading'

    const avaitDate = ws._urlDate !== null && ws._urlDate !== undefined
    // Kept in the list while the dossier is read; dropped once it is shown.
    const enAttente = ws._pendingData ?? null
    try {
      const dossier = await getContrat(USER_ID, reference)
      ws._pendingData = null
      let dossierAvecDate = false
      if (enAttente) {
        ws.data = enAttente
      } else if (dossier) {
        const lu = dossierLu(dossier.data)
        if (lu.dateEffet !== null) {
          ws.dateEffet = lu.dateEffet
          dossierAvecDate = true
        }
        ws.motoMode = lu.motoMode
        ws._version = dossier.version ?? 0
        ws.data = lu.data
      } else {
        // A reference given for the first time: moto mode follows its "MOT" prefix. A stored
        // dossier keeps the mode the broker chose for it, and pending content the mode it had.
        if (report) ws.dateEffet = report.dateEffet
        ws.motoMode = reference.startsWith('MOT')
        ws.data = report ? report.data : {}
      }
      ws.data.validationHidden = VALIDATION_HIDDEN_DEFAULT
      ws._urlDate = null
      ws.saveState = 'saved'

      if (enAttente) {
        await saveWs(ws)
        return
      }
      if (avaitDate && !dossierAvecDate && ws.dateEffet !== null) markDirty(ws)
      if (!dossier && report) markDirty(ws)
      persist()
    } catch (err) {
      console.error('[antecedents] load error:', err)
      ws.saveState = 'empty'
      // Unsaved content from the last session stays for the next attempt.
      if (enAttente) ws._pendingData = enAttente
    }
  }

  // Leaving the reference field. A reference already open in another tab
  // activates that tab and leaves this workspace as it was: two copies of one
  // dossier would each be saved over the other's edits.
  async function ouvrirReference(ws: Workspace, texte: string): Promise<void> {
    const reference = normaliserReference(texte)
    const autre = reference ? etat.workspaces.value.find((w) => w.id !== ws.id && w.ref === reference) : undefined
    if (autre) {
      activate(autre.id)
      return
    }
    await loadByRef(ws, texte)
  }

  return { loadByRef, ouvrirReference }
}
