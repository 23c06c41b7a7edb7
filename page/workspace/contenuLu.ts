import { champTexte } from '../domain/lecture'
import type { WorkspaceData } from './workspaceTypes'

// The members of a case's content that keep whatever value was written under them (from an older
// version or a backup) and so cannot be brought to one shape where the content enters: each is
// read here, where it is shown or used, as text ("" when missing or not readable as text). The
// period rows and claims are read in normal form by domain/lignesSaisies.ts.
//
//   texteCorrection(corrections, cle)   a correction under its key: a text, a claim list, a flag
//   commentaireDe(data)                  the case's comment

export function texteCorrection(corrections: unknown, cle: string): string {
  return champTexte(corrections, cle)
}

export function commentaireDe(data: WorkspaceData): string {
  return champTexte(data, 'commentaire')
}
