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
//                                 { ok, ajoutes, conserves, ouverts } or { ok: false } after a refusal
//
// An archived record is written as the file holds it; a text stands for a stored text that did
// not parse (the archive keeps a damaged dossier so) and is written back as it was.

export type IssueFusion = { ok: true; ajoutes: string[]; conserves: string[]; ouverts: string[] } | { ok: false }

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
  const vus = new Set<string>()
  try {
    for (const [brute, record] of Object.entries(contrats)) {
      const ref = normaliserReference(brute)
      if (ref === '' || vus.has(ref)) continue
      vus.add(ref)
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
  return { ok: true, ajoutes, conserves, ouverts }
}

