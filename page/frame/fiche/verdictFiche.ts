// The verdict at the top of the printed sheet, one per history: the warnings on the declared
// coefficient when there are any, in their level, with the minimum; else a line saying the history
// agrees with the declared coefficient. Text only.

import { fmtCoefLu } from '../../domain/coefficient'
import { nombreEnTete } from '../../domain/formats'
import { type MinimumAtteignable, texteMinimum } from '../../domain/minimumAtteignable'
import type { Vigil } from '../../domain/vigils'

export interface VerdictFiche {
  // "red" and "amber" for warnings; "ok" when coherent; "neutre" without a readable coefficient.
  niveau: Vigil['level'] | 'ok' | 'neutre'
  // The warnings' paragraphs, or the one line of the verdict.
  paragraphes: string[]
  // "Minimum atteignable : 0,63", beside the warnings.
  minimum: string
}

// The declared coefficient as the sheet writes it: "0,68", or null when it does not read.
export function coefficientEcrit(texte: string): string | null {
  const t = texte.trim()
  if (!/^\d+([.,]\d+)?$/.test(t)) return null
  const n = nombreEnTete(t.replace(',', '.'))
  return n === null ? null : fmtCoefLu(n)
}

export function verdictFiche(declare: string, vigil: Vigil | null, minimum: MinimumAtteignable | null): VerdictFiche {
  const min = texteMinimum(minimum)
  if (vigil) return { niveau: vigil.level, paragraphes: vigil.title.split('\n\n'), minimum: `Minimum atteignable : ${min}` }
  const ecrit = coefficientEcrit(declare)
  const ligne =
    declare.trim() === ''
      ? `Aucun coefficient déclaré (minimum atteignable ${min})`
      : ecrit === null
        ? `Coefficient déclaré illisible : « ${declare.trim()} » (minimum atteignable ${min})`
        : `Antécédents cohérents avec le coefficient déclaré (${ecrit} ; minimum atteignable ${min})`
  return { niveau: ecrit === null ? 'neutre' : 'ok', paragraphes: [ligne], minimum: '' }
}
