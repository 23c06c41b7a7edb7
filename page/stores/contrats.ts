// Contracts and preferences, kept in local storage.
//
// Contracts: each dossier has its own key, "talvera_portable_contrat_v2:" followed by its
// reference (trimmed, Unicode upper-cased), holding its record { user_id, ref, data, version,
// updated_at }, members in that order (contratsCles.ts). A save writes that one key, so its cost
// does not grow with the number of dossiers. The key of earlier versions,
// "talvera_portable_contrats_v1" (one object of all the records), is moved to the dossier keys at
// the first operation of the page's life (contratsMigration.ts); while any of it is left, a
// reference without a key of its own is read there. Preferences: "talvera_portable_preferences_v1"
// holds one object of independent members (this edition writes `colonnes`).
//
// API (stable; every operation is asynchronous and takes the user id first, see identite.ts; there
// is one user, so the id plays no part in lookups):
//   getContrat(userId, reference)                       the record, or null
//   saveContrat(userId, reference, data, baseVersion?)  the new version: baseVersion + 1 when given,
//                                                       else stored version + 1, else 0; the last
//                                                       save wins (versions are not compared)
//   deleteContrat(userId, reference)                    removes the record
//   listerContrats(userId)                              every stored reference, in code-unit order,
//                                                       each with `lire()` that reads its record
//                                                       (or null) only when called
//   getSettings(userId)                                 the preferences object, or null
//   saveSettings(userId, patch)                         lays the patch's members over the preferences
//   normaliserReference(reference)                      the reference as stored: trimmed, upper-cased
// Unreadable JSON reads as absent (a contract) or null (preferences) and is replaced at the next write.
// A write refused by the storage rejects the returned promise with the storage's error.
// Each operation reads the storage afresh. Every save and delete is told to the listeners of
// contratsSignal.ts (the search index keeps itself up to date from them).

import { estObjet } from '../domain/lecture'
import { normaliserReference } from '../domain/reference'
import { ecrireTable, lireRecord, lireTable } from './contratsAnciens'
import { contratKey, refsStockees, type StockageContrats } from './contratsCles'
import { stockageContrats } from './contratsStockage'
import { signalerContrat } from './contratsSignal'
import { readJson, writeJson } from './storage'

export { CONTRATS_KEY } from './contratsAnciens'
export { CONTRAT_KEY_PREFIX } from './contratsCles'
export const PREFERENCES_KEY = 'talvera_portable_preferences_v1'

export interface ContratRecord {
  user_id: string
  ref: string
  data: Record<string, unknown>
  version: number
  updated_at: string
}

export interface ContratListe {
  ref: string
  lire(): ContratRecord | null
}

export type Preferences = Record<string, unknown>

export { normaliserReference }

function isVersion(value: unknown): value is number {
  return typeof value === 'number' && Number.isInteger(value) && value >= 0
}

function readPreferences(): Preferences | null {
  const value = readJson(PREFERENCES_KEY)
  return estObjet(value) ? value : null
}

// The parsed record under its own key, else in the old key, else undefined.
function lireStocke(stockage: StockageContrats, ref: string): unknown {
  let texte: string | null
  try {
    texte = stockage.getItem(contratKey(ref))
  } catch {
    return undefined
  }
  if (texte === null) return lireRecord(lireTable(stockage), ref)
  try {
    return JSON.parse(texte) as unknown
  } catch {
    return undefined
  }
}

function recordDe(valeur: unknown): ContratRecord | null {
  return estObjet(valeur) ? (valeur as unknown as ContratRecord) : null
}

export async function getContrat(_userId: string, reference: string): Promise<ContratRecord | null> {
  return recordDe(lireStocke(stockageContrats(), normaliserReference(reference)))
}

// The new version: the base version + 1 when one is given, else the stored one + 1, else 0. A stored
// record whose version is not a whole number >= 0 counts as absent.
function nextVersion(stored: unknown, baseVersion: number | null | undefined): number {
  if (isVersion(baseVersion)) return baseVersion + 1
  const storedVersion = estObjet(stored) ? stored.version : undefined
  return isVersion(storedVersion) ? storedVersion + 1 : 0
}

export async function saveContrat(
  userId: string,
  reference: string,
  data: object,
  baseVersion?: number | null,
): Promise<number> {
  const stockage = stockageContrats()
  const ref = normaliserReference(reference)
  const version = nextVersion(isVersion(baseVersion) ? undefined : lireStocke(stockage, ref), baseVersion)
  const record: ContratRecord = {
    user_id: userId,
    ref,
    data: data as Record<string, unknown>,
    version,
    updated_at: new Date().toISOString(),
  }
  const texte = JSON.stringify(record)
  stockage.setItem(contratKey(ref), texte)
  signalerContrat(stockage, ref, texte)
  return version
}

// The copy left in the old key goes first: removed the other way round, a refused rewrite of the
// old key would bring the deleted dossier back.
export async function deleteContrat(_userId: string, reference: string): Promise<void> {
  const stockage = stockageContrats()
  const ref = normaliserReference(reference)
  const ancienne = lireTable(stockage)
  if (ancienne.has(ref)) {
    const reste = new Map(ancienne)
    reste.delete(ref)
    ecrireTable(stockage, reste)
  }
  stockage.removeItem(contratKey(ref))
  signalerContrat(stockage, ref, null)
}

export async function listerContrats(_userId: string): Promise<ContratListe[]> {
  const stockage = stockageContrats()
  const refs = new Set([...refsStockees(stockage), ...lireTable(stockage).keys()])
  return [...refs].sort().map((ref) => ({ ref, lire: () => recordDe(lireStocke(stockageContrats(), ref)) }))
}

export async function getSettings(_userId: string): Promise<Preferences | null> {
  return readPreferences()
}

export async function saveSettings(_userId: string, patch: object): Promise<void> {
  const preferences = { ...(readPreferences() ?? {}), ...(estObjet(patch) ? patch : {}) }
  writeJson(PREFERENCES_KEY, preferences)
}
