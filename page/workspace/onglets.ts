import { enAttenteDEnregistrement, estAffaireNouvelle, isSafeToClose, victimeDEviction } from './contenu'
import type { Enregistrement } from './enregistrement'
import type { EtatWorkspaces } from './etatWorkspaces'
import { LABEL_NOUVEAU, MAX_WS, type SmartCleanResult, type Workspace } from './workspaceTypes'

// The tabs, for the workspace manager: opening one (making room at ten), activating, closing and
// clearing. A referenced case is closed only once its dossier is saved: a failed save stops the
// close and the workspace stays open with its content. With ten workspaces open and none that can
// be closed without losing work, `wsAdd` opens nothing and resolves to null; the tab bar disables
// its add button at ten, so the broker never asks for it.

export function onglets(etat: EtatWorkspaces, enregistrement: Enregistrement, persist: () => boolean) {
  const { workspaces, activeWsId, counter, saveTimers } = etat
  const { annulerTimer, saveWs, enregistrerSiModifie, enregistrerMaintenant } = enregistrement

  function retirer(ids: string[]): void {
    for (const id of ids) saveTimers.oublier(id)
    workspaces.value = workspaces.value.filter((w) => !ids.includes(w.id))
  }

  function activate(id: string): void {
    activeWsId.value = id
    const ws = etat.getWs(id)
    if (ws) ws.lastActivated = Date.now()
    persist()
  }

  async function faireDeLaPlace(): Promise<boolean> {
    const victime = victimeDEviction(workspaces.value, activeWsId.value)
    if (!victime) return false
    if (!(await enregistrerSiModifie(victime))) return false
    retirer([victime.id])
    return true
  }

  async function wsAdd(): Promise<Workspace | null> {
    if (workspaces.value.length >= MAX_WS && !(await faireDeLaPlace())) {
      console.warn('[antecedents] no workspace added: ten are open and none can be closed without losing work')
      return null
    }
    counter.value += 1
    const id = `ws_${counter.value}`
    workspaces.value.push({
      id,
      label: LABEL_NOUVEAU,
      ref: '',
      dateEffet: null,
      motoMode: false,
      modeAN: false,
      saveState: 'empty',
      _version: null,
      data: {},
      lastActivated: 0,
    })
    activate(id)
    return etat.getWs(id)
  }

  function doClose(id: string): void {
    const position = workspaces.value.findIndex((w) => w.id === id)
    if (position < 0) return
    const etaitActif = activeWsId.value === id
    retirer([id])
    if (workspaces.value.length === 0) {
      void wsAdd()
    } else if (etaitActif) {
      const suivant = workspaces.value[position] ?? workspaces.value[workspaces.value.length - 1]
      activate(suivant.id)
    } else {
      persist()
    }
  }

  // Resolves to true when the workspace was closed.
  async function closeAfterSave(id: string): Promise<boolean> {
    const ws = etat.getWs(id)
    if (!ws) return false
    if (ws.ref) {
      annulerTimer(id)
      if (!(await saveWs(ws))) return false
    }
    doClose(id)
    return true
  }

  function smartClean(): SmartCleanResult {
    const autres = () => workspaces.value.filter((w) => w.id !== activeWsId.value)
    const aFermer = autres().filter(isSafeToClose)
    if (aFermer.length > 0) {
      retirer(aFermer.map((w) => w.id))
      persist()
    }
    const restants = autres().filter((w) => !isSafeToClose(w))
    return {
      closedSafe: aFermer.length,
      remainingUnsaved: restants.length,
      localRemaining: restants.filter(estAffaireNouvelle).length,
    }
  }

  // New cases without reference are discarded (the broker confirmed it);
  // a referenced case is closed only once its dossier is saved.
  async function closeUnsaved(): Promise<void> {
    const collectes = workspaces.value.filter((w) => w.id !== activeWsId.value && !isSafeToClose(w))
    await enregistrerMaintenant(collectes.filter((w) => w.ref && enAttenteDEnregistrement(w)))
    const aFermer = collectes.filter((w) => !w.ref || w.saveState === 'saved')
    retirer(aFermer.map((w) => w.id))
    if (workspaces.value.length === 0) await wsAdd()
    persist()
  }

  function doClear(ws: Workspace): void {
    annulerTimer(ws.id)
    ws.ref = ''
    ws.dateEffet = null
    ws.motoMode = false
    ws.data = {}
    ws._pendingData = null
    ws.saveState = 'empty'
    persist()
  }

  return { activate, wsAdd, doClose, closeAfterSave, smartClean, closeUnsaved, doClear }
}
