import { computed, type ComputedRef } from 'vue'
import type { EntreesValidation } from '../../domain/validation'
import { useConfigStore } from '../../stores/configStore'
import type { Workspace } from '../../workspace/workspaceTypes'

// The inputs of a validation column: the workspace's corrections, periods and
// effective date, and the thresholds of the configuration store for that
// column kind. Recomputed on every change of the record or the settings.
// The periods are read as stored: the untouched rows the periods table adds
// count for nothing in the rules.
export function useEntreesValidation(ws: Workspace, colonne: 'auto' | 'moto'): ComputedRef<EntreesValidation> {
  const config = useConfigStore()
  return computed(() => ({
    corrections: ws.data.corrections,
    periodes: ws.data.periodes,
    dateEffet: ws.dateEffet,
    riMois: config.talveraRiMois[colonne],
    interruptionMois: config.talveraFrise.interruptionMois,
    reliquatJours: config.talveraFrise.reliquatJours,
  }))
}
