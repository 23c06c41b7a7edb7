// Contracts and preferences, kept in local storage.
//
// Contracts: "talvera_portable_contrats_v1" holds one object mapping each contract reference
// (trimmed, Unicode upper-cased) to its record { user_id, ref, data, version, updated_at }, members
// in that order. Preferences: "talvera_portable_preferences_v1" holds one object of independent
// members (this edition writes `colonnes`).
//
// API (stable; every operation is asynchronous and takes the user id first, see identite.ts; there
// is one user, so the id plays no part in lookups):
//   getContrat(userId, reference)                       the record, or null
//   saveContrat(userId, reference, data, baseVersion?)  the new version: baseVersion + 1 when given,
//                                                       else stored version + 1, else 0; the last
//                                                       save wins (versions are not compared)
//   deleteContrat(userId, reference)                    removes the record, writes the object back
//   getSettings(userId)                                 the preferences object, or null
//   saveSettings(userId, patch)                         lays the patch's members over the preferences
//   normaliserReference(reference)                      the reference as stored: trimmed, upper-cased
// Unreadable JSON reads as empty (contracts) or null (preferences) and is replaced at the next write.
// A write refused by the storage rejects the returned promise with the storage's error.
// Each operation reads the key afresh; the parsing of an unchanged text is skipped (contratsTexte.ts).

import { estObjet } from '../domain/lecture'
import { ecrireTable, lireRecord, lireTable } from './contratsTexte'
import { readJson, writeJson } from './storage'

export const CONTRATS_KEY = 'talvera_portable_contrats_v1'
export const PREFERENCES_KEY = 'talvera_portable_preferences_v1'

export interface ContratRecord {
  user_id: string
  ref: string
  data: Record<string, unknown>
  version: number
  updated_at: string
}

export type Preferences = Record<string, unknown>

export function normaliserReference(reference: unknown): string {
  return typeof reference === 'string' ? reference.trim().toUpperCase() : ''
}

function isVersion(value: unknown): value is number {
  return typeof value === 'number' && Number.isInteger(value) && value >= 0
}

function readPreferences(): Preferences | null {
  const value = readJson(PREFERENCES_KEY)
  return estObjet(value) ? value : null
}

export async function getContrat(_userId: string, reference: string): Promise<ContratRecord | null> {
  const record = lireRecord(lireTable(CONTRATS_KEY), normaliserReference(reference))
  return estObjet(record) ? (record as unknown as ContratRecord) : null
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
  const table = lireTable(CONTRATS_KEY)
  const ref = normaliserReference(reference)
  const version = nextVersion(isVersion(baseVersion) ? undefined : lireRecord(table, ref), baseVersion)
  const record: ContratRecord = {
    user_id: userId,
    ref,
    data: data as Record<string, unknown>,
    version,
    updated_at: new Date().toISOString(),
  }
  ecrireTable(CONTRATS_KEY, new Map(table).set(ref, JSON.stringify(record)))
  return version
}

export async function deleteContrat(_userId: string, reference: string): Promise<void> {
  const table = new Map(lireTable(CONTRATS_KEY))
  table.delete(normaliserReference(reference))
  ecrireTable(CONTRATS_KEY, table)
}

export async function getSettings(_userId: string): Promise<Preferences | null> {
  return readPreferences()
}

export async function saveSettings(_userId: string, patch: object): Promise<void> {
  const preferences = { ...(readPreferences() ?? {}), ...(estObjet(patch) ? patch : {}) }
  writeJson(PREFERENCES_KEY, preferences)
}
