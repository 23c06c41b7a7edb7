import { computed, type ComputedRef } from 'vue'
import { correctionsLues } from '../../domain/correctionsLues'
import type { EntreesValidation } from '../../domain/validation'
import { useConfigStore } from '../../stores/configStore'
import { periodesNormales } from '../../workspace/periodes'
import type { Workspace } from '../../workspace/workspaceTypes'

// The inputs of a validation column: the workspace's corrections, periods and
// effective date, and the thresholds of the configuration store for that
// column kind. The corrections are read here, at the door, once per change;
// the periods as the record holds them, in normal form: the untouched rows the
// periods table adds count for nothing in the rules.
export function entreesValidation(
  ws: Workspace,
  colonne: 'auto' | 'moto',
  config: ReturnType<typeof useConfigStore> = useConfigStore(),
): EntreesValidation {
  return {
    corrections: correctionsLues(ws.data.corrections),
    periodes: periodesNormales(ws),
    dateEffet: ws.dateEffet,
    riMois: config.talveraRiMois[colonne],
    interruptionMois: config.talveraFrise.interruptionMois,
    reliquatJours: config.talveraFrise.reliquatJours,
  }
}

// The same inputs, recomputed on every change of the record or the settings.
export function useEntreesValidation(ws: Workspace, colonne: 'auto' | 'moto'): ComputedRef<EntreesValidation> {
  const config = useConfigStore()
  return computed(() => entreesValidation(ws, colonne, config))
}
