// The verdict at the top of the printed sheet, one per history: the warnings on the declared
// coefficient when there are any, in their level, with the minimum; else a line saying the history
// agrees with the declared coefficient. Text only.

import { coefficientEcrit } from '../../domain/coefficient'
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

export { coefficientEcrit }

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
