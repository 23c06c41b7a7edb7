import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import { objetOuVide } from '../domain/lecture'
import { normaliserReference } from '../domain/reference'
import { getContrat, saveContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { contenuAReporter, estAffaireNouvelle, hasAnyInput, isSafeToClose } from './contenu'
import { dossierAEnregistrer, dossierLu } from './dossier'
import { estStockagePlein } from '../stores/quota'
import {
  DISQUE_ATTEINT,
  confirmerSurDisque,
  verificationInstallee,
  verifierDisque as verifierDisqueHote,
  type CauseDisque,
  type EtatDisque,
} from '../stores/disque'
import { SaveTimers } from './saveTimers'
import { ouvertsALaRestauration } from './listeRestauree'
import {
  ecrireListe,
  listeAStocker,
  listeStockeeEst,
  reecrireListe,
  enAttenteDEnregistrement,
  lireListe,
  resteApresRestauration,
  workspaceRestaure,
} from './workspaceList'
import {
  DELAI_COMMENTAIRE_MS,
  LABEL_NOUVEAU,
  MAX_WS,
  DELAI_REESSAI_MS,
  VALIDATION_HIDDEN_DEFAULT,
  type SmartCleanResult,
  type StoredWorkspaceList,
  type Workspace,
} from './workspaceTypes'

// The workspace manager: the open cases (tabs), their save states, the saving
// of referenced cases to the contracts store, and the workspace list kept in
// local storage so that nothing typed is lost across reloads.
//
// Decisions where a save or an eviction could lose a case:
// - A save that precedes a close, an eviction or a switch of reference stops
//   the operation when it fails: the workspace stays open with its content, in
//   state "error", and the save is retried every 5 s (a dossier is never
//   dropped because storage refused a write).
// - Unsaved content brought back by restore (`_pendingData`) belongs to the
//   reference it was typed under: it stays in the list until a load has put it
//   back in the workspace, and leaving that reference first files it there.
// - With ten workspaces open and none that can be closed without losing work
//   (every other one is a new case or loading, or its save fails), `wsAdd`
//   opens nothing and resolves to null; the tab bar disables its add button at
//   ten, so the broker never asks for it.
// - A new case lives only in the workspace list: its state follows the outcome of the list's
//   write ("local" once written, "error" when the storage refused it), and a refused write is
//   tried again every 5 s until it succeeds.
// - Inside the host a write counts as stored only once the engine's delay for writing it to disk
//   is over, it reads back as written and the host finds the disk writable with room
//   (stores/disque.ts): until then a dossier stays "dirty" and a new case too; when the disk is not
//   reached the state is "error", the header says why, and the write is made again every 5 s.
// - A restored list never opens more than ten workspaces: the others are closed once what they
//   hold is filed as a dossier (unsaved content under its reference, a new case under a reference
//   of its own, "AFFAIRE-NOUVELLE-<n>"); one that cannot be filed stays open.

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

export const useWorkspacesStore = defineStore('atc-workspaces', () => {
  const workspaces = ref<Workspace[]>([])
  const activeWsId = ref<string | null>(null)
  const counter = ref(0)
  const minuteries = new SaveTimers()

  const activeWs = computed(() => workspaces.value.find((w) => w.id === activeWsId.value) ?? null)

  function getWs(id: string | null | undefined): Workspace | null {
    return workspaces.value.find((w) => w.id === id) ?? null
  }

  // Set before a restore writes the stores and reloads the page: from then on nothing of the open
  // workspaces is written, so neither the old list nor an old dossier lands over the restored ones.
  let suspendu = false

  // The storage refused the last write of the workspace list because it is full.
  const listeRefusee = ref(false)
  // The last write of the workspace list failed, whatever the reason; retried by its own timer.
  const listeNonEcrite = ref(false)
  let minuterieListe: ReturnType<typeof setTimeout> | null = null

  // True while a dossier or the workspace list cannot be written for want of space: the header
  // tells the broker what to do; the retries go on.
  const stockagePlein = computed(
    () =>
      listeRefusee.value ||
      workspaces.value.some((w) => w.saveState === 'error' && w._lastError?.quota === true),
  )

  // True while something typed is not in local storage: the list or a dossier could not be
  // written. The header says so; the retries go on.
  const enregistrementEnEchec = computed(
    () => listeNonEcrite.value || workspaces.value.some((w) => w.saveState === 'error'),
  )

  // What the last look at the disk found: while it is not reached, nothing typed is kept.
  const etatDisque = ref<EtatDisque>(DISQUE_ATTEINT)
  const disqueNonAtteint = computed<CauseDisque | null>(() => (etatDisque.value.atteint ? null : etatDisque.value.cause))
  // The list's next write must reach the engine even when its text is unchanged.
  let listeAReecrire = false
  let confirmationsListe = 0
  let minuterieDisque: ReturnType<typeof setTimeout> | null = null
  // Set when the storage folder cannot be written at start: the engine may then not have read it
  // either and show an empty storage, so nothing is written for the rest of the page's life; a
  // folder made writable again is not overwritten with that view. The header says to restart.
  let ecrituresBloquees = false

  function noterDisque(etat: EtatDisque): void {
    etatDisque.value = etat
    if (etat.atteint || minuterieDisque !== null) return
    minuterieDisque = setTimeout(() => {
      minuterieDisque = null
      void reverifierDisque()
    }, DELAI_REESSAI_MS)
  }

  // While the disk is not reached the host is asked again every 5 s, so that the header clears
  // once room is made even when nothing waits to be written; what does wait is written again by
  // its own retry, whose confirmation then clears it.
  async function reverifierDisque(): Promise<void> {
    const etat = await verifierDisqueHote()
    const enAttente = ecrituresBloquees || listeAReecrire || workspaces.value.some((w) => w.saveState === 'error')
    if (etat.atteint && enAttente) return noterDisque(etatDisque.value)
    noterDisque(etat.atteint ? DISQUE_ATTEINT : etat)
  }

  // At start, before the stored workspaces are read: whether the disk takes the page's writes.
  async function verifierDisque(): Promise<EtatDisque> {
    const etat = await verifierDisqueHote()
    if (etat.cause === 'lecture-seule' || etat.cause === 'inaccessible') ecrituresBloquees = true
    noterDisque(etat)
    return etat
  }

  // New cases whose content the list just written holds: "local" once it reached the disk,
  // "error" when it did not (the list is then written again in 5 s). Only the last write's check
  // decides; a case changed since keeps its state for the next one.
  function confirmerListe(): void {
    const enAttente = workspaces.value.filter(
      (w) => !w.ref && estAffaireNouvelle(w) && (w.saveState === 'dirty' || w.saveState === 'error'),
    )
    if (enAttente.length === 0 && !listeAReecrire) return
    const revisions = new Map(enAttente.map((w) => [w.id, minuteries.revision(w.id)]))
    const texte = JSON.stringify(listeAStocker(counter.value, activeWsId.value, workspaces.value))
    const numero = ++confirmationsListe
    void confirmerSurDisque(() => listeStockeeEst(texte)).then((etat) => {
      if (numero !== confirmationsListe) return
      noterDisque(etat)
      listeAReecrire = !etat.atteint
      for (const w of enAttente) {
        if (w.ref || !workspaces.value.includes(w) || minuteries.revision(w.id) !== revisions.get(w.id)) continue
        w.saveState = etat.atteint ? 'local' : 'error'
      }
      if (!etat.atteint) planifierReessaiListe()
    })
  }

  function annulerReessaiListe(): void {
    if (minuterieListe !== null) clearTimeout(minuterieListe)
    minuterieListe = null
  }

  function planifierReessaiListe(): void {
    if (minuterieListe !== null || suspendu) return
    minuterieListe = setTimeout(() => {
      minuterieListe = null
      persist()
    }, DELAI_REESSAI_MS)
  }

  // New cases take their state from the outcome of the write that holds their content.
  function noterEcritureListe(reussie: boolean): void {
    for (const w of workspaces.value) {
      if (w.ref || !estAffaireNouvelle(w)) continue
      if (reussie) w.saveState = 'local'
      else if (w.saveState === 'dirty') w.saveState = 'error'
    }
  }

  // Writes the workspace list; true when it is stored.
  function persist(): boolean {
    if (suspendu) return false
    if (ecrituresBloquees) {
      noterEcritureListe(false)
      return false
    }
    try {
      if (listeAReecrire) reecrireListe(counter.value, activeWsId.value, workspaces.value)
      else ecrireListe(counter.value, activeWsId.value, workspaces.value)
    } catch (err) {
      listeRefusee.value = estStockagePlein(err)
      listeNonEcrite.value = true
      console.error('[antecedents] persist failed:', err)
      noterEcritureListe(false)
      planifierReessaiListe()
      return false
    }
    listeRefusee.value = false
    listeNonEcrite.value = false
    annulerReessaiListe()
    if (verificationInstallee()) confirmerListe()
    else noterEcritureListe(true)
    return true
  }

  function annulerMinuterie(id: string): void {
    minuteries.annuler(id)
  }

  function planifierEnregistrement(id: string, delai: number): void {
    minuteries.planifier(id, delai, () => {
      const ws = getWs(id)
      if (ws && ws.ref && enAttenteDEnregistrement(ws)) void saveWs(ws)
    })
  }

  function retirer(ids: string[]): void {
    for (const id of ids) minuteries.oublier(id)
    workspaces.value = workspaces.value.filter((w) => !ids.includes(w.id))
  }

  function markDirty(ws: Workspace | null | undefined, delai = 0): void {
    if (!ws || ws.saveState === 'loading') return
    minuteries.noterChangement(ws.id)
    if (!ws.ref) {
      // "dirty" until the list's write says whether the content is stored.
      ws.saveState = 'dirty'
      persist()
      return
    }
    if (ws.saveState === 'empty') return
    ws.saveState = 'dirty'
    annulerMinuterie(ws.id)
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
    if (!ws.ref || suspendu) return false
    const contenu = dossierAEnregistrer(ws)
    const revision = minuteries.revision(ws.id)
    const ref = ws.ref
    try {
      if (ecrituresBloquees) throw new DisqueNonAtteint(etatDisque.value.cause)
      const version = await saveContrat(USER_ID, ref, contenu, ws._version ?? undefined)
      ws._version = version
      if (verificationInstallee()) {
        const texte = JSON.stringify(contenu)
        const etat = await confirmerSurDisque(async () => {
          const relu = await getContrat(USER_ID, ref)
          return relu !== null && relu.version === version && JSON.stringify(relu.data) === texte
        })
        // A newer save of the dossier, made meanwhile, reads back instead of this one: that says
        // nothing of the disk, and the newer save checks its own write.
        const depassee = minuteries.revision(ws.id) !== revision || ws.ref !== ref
        if (!(depassee && etat.cause === 'relecture')) noterDisque(etat)
        if (!etat.atteint) throw new DisqueNonAtteint(etat.cause)
      }
      // Saved only when nothing changed meanwhile: no newer edit, and still the same dossier.
      if (minuteries.revision(ws.id) === revision && ws.ref === ref) ws.saveState = 'saved'
      persist()
      return true
    } catch (err) {
      const { code, message } = descriptionErreur(err)
      console.error('[antecedents] save error — ref:', ref, '| userId:', USER_ID, '| code:', code,
        '| message:', message, '| full:', err)
      // A dossier left or changed meanwhile is not this save's to mark; a newer save is under way.
      if (err instanceof DisqueNonAtteint && (ws.ref !== ref || minuteries.revision(ws.id) !== revision)) return false
      ws._lastError = { code, message, at: new Date().toISOString(), quota: estStockagePlein(err) }
      ws.saveState = 'error'
      persist()
      if (!suspendu) planifierEnregistrement(ws.id, DELAI_REESSAI_MS)
      return false
    }
  }

  async function saveNow(ws: Workspace | null | undefined): Promise<boolean> {
    if (!ws) return false
    annulerMinuterie(ws.id)
    if (!ws.ref) return false
    return saveWs(ws)
  }

  // Saves a changed dossier before it is left; false when the save failed.
  async function enregistrerSiModifie(ws: Workspace): Promise<boolean> {
    if (!enAttenteDEnregistrement(ws)) return true
    annulerMinuterie(ws.id)
    return saveWs(ws)
  }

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
    const autre = reference ? workspaces.value.find((w) => w.id !== ws.id && w.ref === reference) : undefined
    if (autre) {
      activate(autre.id)
      return
    }
    await loadByRef(ws, texte)
  }

  function activate(id: string): void {
    activeWsId.value = id
    const ws = getWs(id)
    if (ws) ws.lastActivated = Date.now()
    persist()
  }

  function victimeDEviction(): Workspace | null {
    const candidats = workspaces.value
      .filter((w) => w.id !== activeWsId.value)
      .sort((a, b) => (a.lastActivated || 0) - (b.lastActivated || 0))
    return (
      candidats.find((w) => w.saveState === 'empty' && isSafeToClose(w)) ??
      candidats.find((w) => w.saveState === 'saved' && w.ref !== '') ??
      candidats.find((w) => w.ref !== '' && enAttenteDEnregistrement(w)) ??
      null
    )
  }

  async function faireDeLaPlace(): Promise<boolean> {
    const victime = victimeDEviction()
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
    return getWs(id)
  }

  function dossiersNonEnregistres(): Workspace[] {
    return workspaces.value.filter((w) => w.ref && enAttenteDEnregistrement(w))
  }

  // Everything typed reaches local storage: unsaved dossiers are saved now (a scheduled save does
  // not wait for its delay), then the list is written with the content of new cases.
  async function enregistrerTout(): Promise<void> {
    await Promise.all(
      dossiersNonEnregistres().map((w) => {
        annulerMinuterie(w.id)
        return saveWs(w)
      }),
    )
    persist()
  }

  // The workspace list as `persist` writes it, from memory: it holds the unsaved content even when
  // the storage refused the last write.
  function listeActuelle(): StoredWorkspaceList {
    return listeAStocker(counter.value, activeWsId.value, workspaces.value)
  }

  // Stops every write of the workspaces until `reprendre`: pending and retry saves are dropped.
  function suspendre(): void {
    suspendu = true
    minuteries.annulerTout()
    annulerReessaiListe()
  }

  // Writes again after a suspension that did not end in a reload: unsaved dossiers are saved.
  function reprendre(): void {
    suspendu = false
    for (const w of dossiersNonEnregistres()) void saveWs(w)
    persist()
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
    const ws = getWs(id)
    if (!ws) return false
    if (ws.ref) {
      annulerMinuterie(id)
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
    const aSauver = collectes.filter((w) => w.ref && enAttenteDEnregistrement(w))
    await Promise.all(
      aSauver.map((w) => {
        annulerMinuterie(w.id)
        return saveWs(w)
      }),
    )
    const aFermer = collectes.filter((w) => !w.ref || w.saveState === 'saved')
    retirer(aFermer.map((w) => w.id))
    if (workspaces.value.length === 0) await wsAdd()
    persist()
  }

  function doClear(ws: Workspace): void {
    annulerMinuterie(ws.id)
    ws.ref = ''
    ws.dateEffet = null
    ws.motoMode = false
    ws.data = {}
    ws._pendingData = null
    ws.saveState = 'empty'
    persist()
  }

  function toggleMoto(ws: Workspace): void {
    ws.motoMode = !ws.motoMode
    if (ws.saveState !== 'empty') markDirty(ws)
    persist()
  }

  // A reference no dossier is stored under, for a new case filed at restore.
  async function referenceLibre(numero: number): Promise<string> {
    for (let suffixe = 0; ; suffixe++) {
      const reference = `AFFAIRE-NOUVELLE-${numero}${suffixe > 0 ? `-${suffixe}` : ''}`
      if (!(await getContrat(USER_ID, reference))) return reference
    }
  }

  // Files what a workspace that will not be opened holds; false when it holds content that could
  // not be filed (it then stays open).
  async function classerALaRestauration(ws: Workspace): Promise<boolean> {
    try {
      if (ws.ref && ws._pendingData) {
        await saveContrat(USER_ID, ws.ref, dossierAEnregistrer({ ...ws, data: ws._pendingData }))
        return true
      }
      if (!ws.ref && ws.saveState === 'local' && hasAnyInput(ws)) {
        const reference = await referenceLibre(Number(ws.id.replace(/\D/g, '')) || 0)
        await saveContrat(USER_ID, reference, dossierAEnregistrer(ws))
        console.warn('[antecedents] restore: new case filed as', reference)
      }
      return true
    } catch (err) {
      console.error('[antecedents] restore: could not file a workspace beyond ten:', ws.id, err)
      return false
    }
  }

  // At most MAX_WS restored workspaces are opened; the others are closed once filed.
  async function limiterOuverts(): Promise<void> {
    const { ouverts, fermes } = ouvertsALaRestauration(workspaces.value, activeWsId.value)
    if (fermes.length === 0) return
    const restent = new Set<Workspace>(ouverts)
    for (const ws of fermes) if (!(await classerALaRestauration(ws))) restent.add(ws)
    workspaces.value = workspaces.value.filter((w) => restent.has(w))
    activeWsId.value = choisirActif(activeWsId.value)
    persist()
  }

  function choisirActif(voulu: unknown): string | null {
    const trouve = workspaces.value.find((w) => w.id === voulu)
    return (trouve ?? workspaces.value[0])?.id ?? null
  }

  async function restoreFromLS(): Promise<boolean> {
    try {
      // Read here rather than through readJson so that unreadable text is reported.
      const liste = lireListe()
      if (!liste) return false
      counter.value = liste.counter
      workspaces.value = liste.entrees.map(workspaceRestaure)
      activeWsId.value = choisirActif(liste.activeId)

      const maintenant = Date.now()
      const gardes = workspaces.value.filter((w) => resteApresRestauration(w, activeWsId.value, maintenant))
      if (gardes.length < workspaces.value.length) {
        workspaces.value = gardes
        activeWsId.value = choisirActif(activeWsId.value)
      }
      await limiterOuverts()

      await Promise.all(workspaces.value.filter((w) => w.ref).map((w) => loadByRef(w, w.ref)))
      return true
    } catch (err) {
      console.error('[antecedents] restore failed:', err)
      return false
    }
  }

  return {
    workspaces,
    activeWsId,
    activeWs,
    counter,
    stockagePlein,
    enregistrementEnEchec,
    disqueNonAtteint,
    verifierDisque,
    MAX_WS,
    getWs,
    hasAnyInput,
    isSafeToClose,
    persist,
    restoreFromLS,
    markDirty,
    markDirtyDebounced,
    saveWs,
    saveNow,
    loadByRef,
    ouvrirReference,
    wsAdd,
    activate,
    doClose,
    closeAfterSave,
    smartClean,
    closeUnsaved,
    doClear,
    toggleMoto,
    enregistrerTout,
    listeActuelle,
    suspendre,
    reprendre,
  }
})
