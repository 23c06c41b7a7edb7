import { objetOuVide } from '../domain/lecture'
import { getContrat, saveContrat } from '../stores/contrats'
import { confirmerSurDisque, verificationInstallee, type CauseDisque } from '../stores/disque'
import { USER_ID } from '../stores/identite'
import { estStockagePlein } from '../stores/quota'
import { enAttenteDEnregistrement } from './contenu'
import { dossierAEnregistrer } from './dossier'
import type { EtatWorkspaces } from './etatWorkspaces'
import type { SuiviDisque } from './suiviDisque'
import { DELAI_COMMENTAIRE_MS, DELAI_REESSAI_MS, type Workspace } from './workspaceTypes'

// The saving of referenced cases to the contracts store, for the workspace manager. A change is
// saved at once or after a delay (the comment); a failed save leaves the workspace in state
// "error" and is retried every 5 s. Inside the host a save counts as stored only once it reached
// the disk (stores/disque.ts): until then the dossier stays "dirty".

export type Enregistrement = ReturnType<typeof enregistrementDossiers>

// A write the storage took but that did not reach the disk.
class DisqueNonAtteint extends Error {
  readonly code = 'disque'
  constructor(cause: CauseDisque | null) {
    super(`local storage does not reach the disk (${cause ?? '?'})`)
  }
}

function descriptionErreur(err: unknown): { code: string; message: string } {
  const e = objetOuVide(err) as { code?: unknown; status?: unknown; message?: unknown }
  const code = e.code ?? e.status ?? '?'
  const message = typeof e.message === 'string' ? e.message : String(err)
  return { code: String(code), message }
}

// `persist` writes the workspace list; a save writes it after the dossier.
export function enregistrementDossiers(etat: EtatWorkspaces, disque: SuiviDisque, persist: () => boolean) {
  const { workspaces, saveTimers } = etat

  function annulerTimer(id: string): void {
    saveTimers.annuler(id)
  }

  function planifierEnregistrement(id: string, delai: number): void {
    saveTimers.planifier(id, delai, () => {
      const ws = etat.getWs(id)
      if (ws && ws.ref && enAttenteDEnregistrement(ws)) void saveWs(ws)
    })
  }

  function markDirty(ws: Workspace | null | undefined, delai = 0): void {
    if (!ws || ws.saveState === 'loading') return
    saveTimers.noterChangement(ws.id)
    if (!ws.ref) {
      // "dirty" until the list's write says whether the content is stored.
      ws.saveState = 'dirty'
      persist()
      return
    }
    if (ws.saveState === 'empty') return
    ws.saveState = 'dirty'
    annulerTimer(ws.id)
    // A save at once writes the dossier in this same task, then the list (with the content
    // when the write was refused): a list written before it would be rewritten at once.
    if (delai > 0) {
      persist()
      planifierEnregistrement(ws.id, delai)
    } else void saveWs(ws)
  }

  function markDirtyDebounced(ws: Workspace | null | undefined, delai = DELAI_COMMENTAIRE_MS): void {
    markDirty(ws, delai)
  }

  // Resolves to true when the dossier was written to the contracts store.
  async function saveWs(ws: Workspace): Promise<boolean> {
    if (!ws.ref || etat.suspendu) return false
    const contenu = dossierAEnregistrer(ws)
    const revision = saveTimers.revision(ws.id)
    const ref = ws.ref
    try {
      if (disque.ecrituresBloquees()) throw new DisqueNonAtteint(disque.etatDisque.value.cause)
      const version = await saveContrat(USER_ID, ref, contenu, ws._version ?? undefined)
      ws._version = version
      if (verificationInstallee()) {
        const texte = JSON.stringify(contenu)
        const etatDisque = await confirmerSurDisque(async () => {
          const relu = await getContrat(USER_ID, ref)
          return relu !== null && relu.version === version && JSON.stringify(relu.data) === texte
        })
        // A newer save of the dossier, made meanwhile, reads back instead of this one: that says
        // nothing of the disk, and the newer save checks its own write.
        const depassee = saveTimers.revision(ws.id) !== revision || ws.ref !== ref
        if (depassee && etatDisque.cause === 'relecture') return false
        disque.noterDisque(etatDisque)
        if (!etatDisque.atteint) throw new DisqueNonAtteint(etatDisque.cause)
      }
      // Saved only when nothing changed meanwhile: no newer edit, and still the same dossier.
      if (saveTimers.revision(ws.id) === revision && ws.ref === ref) ws.saveState = 'saved'
      persist()
      return true
    } catch (err) {
      const { code, message } = descriptionErreur(err)
      console.error('[antecedents] save error — ref:', ref, '| userId:', USER_ID, '| code:', code,
        '| message:', message, '| full:', err)
      // A dossier left or changed meanwhile is not this save's to mark; a newer save is under way.
      if (err instanceof DisqueNonAtteint && (ws.ref !== ref || saveTimers.revision(ws.id) !== revision)) return false
      ws._lastError = { code, message, at: new Date().toISOString(), quota: estStockagePlein(err) }
      ws.saveState = 'error'
      persist()
      if (!etat.suspendu) planifierEnregistrement(ws.id, DELAI_REESSAI_MS)
      return false
    }
  }

  async function saveNow(ws: Workspace | null | undefined): Promise<boolean> {
    if (!ws) return false
    annulerTimer(ws.id)
    if (!ws.ref) return false
    return saveWs(ws)
  }

  // Saves a changed dossier before it is left; false when the save failed.
  async function enregistrerSiModifie(ws: Workspace): Promise<boolean> {
    if (!enAttenteDEnregistrement(ws)) return true
    annulerTimer(ws.id)
    return saveWs(ws)
  }

  // Saves the given dossiers now: a scheduled save does not wait for its delay.
  function enregistrerMaintenant(aSauver: readonly Workspace[]): Promise<boolean[]> {
    return Promise.all(
      aSauver.map((w) => {
        annulerTimer(w.id)
        return saveWs(w)
      }),
    )
  }

  function dossiersNonEnregistres(): Workspace[] {
    return workspaces.value.filter((w) => w.ref && enAttenteDEnregistrement(w))
  }

  // Everything typed reaches local storage: unsaved dossiers are saved now, then the list is
  // written with the content of new cases.
  async function enregistrerTout(): Promise<void> {
    await enregistrerMaintenant(dossiersNonEnregistres())
    persist()
  }

  return {
    annulerTimer,
    markDirty,
    markDirtyDebounced,
    saveWs,
    saveNow,
    enregistrerSiModifie,
    enregistrerMaintenant,
    dossiersNonEnregistres,
    enregistrerTout,
  }
}
