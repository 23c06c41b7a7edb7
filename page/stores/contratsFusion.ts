import { normaliserReference } from '../domain/reference'
import { deleteContrat } from './contrats'
import { remettreTexteContrat, texteContrat } from './contratsTextes'
import { USER_ID } from './identite'

// Adding the dossiers of a backup file (an archive) to those stored, without touching the others:
// each dossier of the file whose reference is not stored is written under its own key; a stored
// dossier of the same reference was saved after the archive was made, and is kept. A reference
// open in a tab is left out too: the tab, holding no stored dossier, would save over the one
// added. All or nothing: when the storage refuses one write, those written are removed again.
//
//   fusionnerContrats(contrats, ouvertes)  contrats: the file's contracts member (reference ->
//                                 record); ouvertes: the references open in tabs;
//                                 { ok, ajoutes, conserves, ouverts, sansReference, doublons } or
//                                 { ok: false } after a refusal
//
// The file's references are read in normal form. One that is blank is not added (`sansReference`,
// the file's texts); two that meet in one normal form are not merged: the one already in that form
// (else the first) is added, the others are not (`doublons`: each with the reference it met).
//
// An archived record is written as the file holds it; a text stands for a stored text that did
// not parse (the archive keeps a damaged dossier so) and is written back as it was.

export interface Doublon {
  ref: string
  comme: string
}

export type IssueFusion =
  | { ok: true; ajoutes: string[]; conserves: string[]; ouverts: string[]; sansReference: string[]; doublons: Doublon[] }
  | { ok: false }

// The file's references to merge (normal form -> the file's reference kept for it), and those left out.
function trier(brutes: readonly string[]): { gardees: Map<string, string>; sansReference: string[]; doublons: Doublon[] } {
  const gardees = new Map<string, string>()
  const sansReference: string[] = []
  for (const brute of brutes) {
    const ref = normaliserReference(brute)
    if (ref === '') sansReference.push(brute)
    else if (brute === ref || !gardees.has(ref)) gardees.set(ref, brute)
  }
  const doublons = brutes
    .filter((brute) => normaliserReference(brute) !== '' && gardees.get(normaliserReference(brute)) !== brute)
    .map((brute) => ({ ref: brute, comme: gardees.get(normaliserReference(brute)) as string }))
  return { gardees, sansReference, doublons }
}

function texteARemettre(record: unknown): string {
  return typeof record === 'string' ? record : JSON.stringify(record)
}

export async function fusionnerContrats(
  contrats: Record<string, unknown>,
  ouvertes: ReadonlySet<string> = new Set(),
): Promise<IssueFusion> {
  const ajoutes: string[] = []
  const conserves: string[] = []
  const ouverts: string[] = []
  // Read as entries: a member "__proto__" of the file is a dossier like any other.
  const records = new Map(Object.entries(contrats))
  const { gardees, sansReference, doublons } = trier([...records.keys()])
  try {
    for (const [ref, brute] of gardees) {
      const record = records.get(brute)
      if (texteContrat(ref) !== null) {
        conserves.push(ref)
        continue
      }
      if (ouvertes.has(ref)) {
        ouverts.push(ref)
        continue
      }
      remettreTexteContrat(ref, texteARemettre(record))
      ajoutes.push(ref)
    }
  } catch (err) {
    console.error('[antecedents] adding archived dossiers refused by the storage:', err)
    await Promise.allSettled(ajoutes.map((ref) => deleteContrat(USER_ID, ref)))
    return { ok: false }
  }
  return { ok: true, ajoutes, conserves, ouverts, sansReference, doublons }
}

