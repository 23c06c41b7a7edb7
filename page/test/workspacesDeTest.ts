import { afterEach, beforeEach, vi } from 'vitest'
import { dayFromYMD } from '../domain/days'
import { getContrat, saveContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { entreeStockee } from './listeStockee'
import { stockage } from './setup'
import { useWorkspacesStore } from '../workspace/workspaces'
import { WS_LIST_KEY, type StoredWorkspace, type StoredWorkspaceList, type Workspace } from '../workspace/workspaceTypes'

// For the workspace manager's tests: a fresh store over the test local storage (test/setup.ts) at a fixed time,
// and the real contracts store beside it. A test file that uses them has the contracts store's
// two calls watched first (test/contratsSurveilles.ts) and calls `preparerWorkspaces()` once.

export const contratsReels = await vi.importActual<typeof import('../stores/contrats')>('../stores/contrats')

export const MAINTENANT = new Date(2025, 2, 10, 9, 30).getTime()
export const HEURE = 60 * 60 * 1000
export const EFFET = dayFromYMD(2025, 4, 1)

export function periode(debut: string, fin = '') {
  return { type: 'auto', debut, fin, indicatif: '', echeance: '', immat: '' }
}

const JOURS_4 = MAINTENANT - 96 * HEURE

// A stored entry of the workspace list, last activated four days ago.
export function entree(id: string, extra: Partial<StoredWorkspace> = {}): StoredWorkspace {
  return entreeStockee(id, { lastActivated: JOURS_4, ...extra })
}

// The workspace list the store last wrote.
export function listeEcrite(): StoredWorkspaceList {
  return JSON.parse(localStorage.getItem(WS_LIST_KEY) ?? 'null')
}

export function stockerListe(liste: unknown): void {
  localStorage.setItem(WS_LIST_KEY, JSON.stringify(liste))
}

// A stored dossier of that version, written through the store.
export async function dossier(ref: string, data: Record<string, unknown>, version = 3): Promise<void> {
  await contratsReels.saveContrat(USER_ID, ref, data, version - 1)
}

// The stored dossier, read without counting as a read of the store under test.
export function stocke(ref: string) {
  return contratsReels.getContrat(USER_ID, ref)
}

// The contracts store's writes are refused as a full storage refuses them; the list still writes.
export function refuserEcrituresContrats(refuser: boolean): void {
  stockage.refuserCle = refuser ? (cle) => cle !== WS_LIST_KEY : null
}

export function refuserLectures(refuser: boolean): void {
  if (refuser) vi.mocked(getContrat).mockRejectedValue(new Error('lecture impossible'))
  else vi.mocked(getContrat).mockImplementation(contratsReels.getContrat)
}

// Lets pending promise callbacks run without moving the fake clock.
export async function laisserFinir(): Promise<void> {
  await vi.advanceTimersByTimeAsync(0)
}

// The store of the running test, made afresh before each.
export let store: ReturnType<typeof useWorkspacesStore>

export async function ajouterWs(): Promise<Workspace> {
  const ws = await store.wsAdd()
  if (!ws) throw new Error('aucun espace ouvert')
  return ws
}

export async function wsAvecReference(ref: string): Promise<Workspace> {
  const ws = await ajouterWs()
  await store.loadByRef(ws, ref)
  return ws
}

export function preparerWorkspaces(): void {
  beforeEach(() => {
    vi.useFakeTimers({ now: MAINTENANT })
    vi.mocked(getContrat).mockReset().mockImplementation(contratsReels.getContrat)
    vi.mocked(saveContrat).mockReset().mockImplementation(contratsReels.saveContrat)
    vi.spyOn(console, 'error').mockImplementation(() => {})
    vi.spyOn(console, 'warn').mockImplementation(() => {})
    store = useWorkspacesStore()
  })

  afterEach(() => {
    vi.useRealTimers()
    vi.restoreAllMocks()
  })
}
