import { parseDateFR } from '../../domain/formats'
import { champTexte } from '../../domain/lecture'
import { useConfigStore } from '../../stores/configStore'
import { ensurePeriodes, nouvellePeriode, trierLignes, type ColonneTri, type SensTri } from '../../workspace/periodes'
import { useWorkspacesStore } from '../../workspace/workspaces'
import type { PeriodeSaisie, Workspace } from '../../workspace/workspaceTypes'

// The period operations that report a change to the workspace manager.
export function usePeriodes() {
  const store = useWorkspacesStore()
  const config = useConfigStore()

  // Months of cover of one row with the configured remainder threshold; 0
  // unless both dates read and the end is after the start.
  function moisDeLigne(p: PeriodeSaisie): number {
    return config.calcMoisPleins(parseDateFR(champTexte(p, 'debut')), parseDateFR(champTexte(p, 'fin')))
  }

  // A referenced dossier is saved at once. A new case has no dossier: its
  // change is written to the workspace list straight away, so that a crash
  // or an update does not lose the periods typed.
  function onPeriodeChange(ws: Workspace): void {
    if (ws.saveState === 'loading') return
    if (ws.ref) store.markDirty(ws)
    else store.persist()
  }

  function clearPeriodeRow(ws: Workspace, index: number): void {
    const periodes = ensurePeriodes(ws)
    if (!Number.isInteger(index) || index < 0 || index >= periodes.length) return
    periodes[index] = nouvellePeriode()
    onPeriodeChange(ws)
  }

  function toggleExpand(ws: Workspace): void {
    ws.data.periodesExpanded = ws.data.periodesExpanded !== true
    if (ws.saveState !== 'empty') store.markDirty(ws)
  }

  function sortPeriodes(ws: Workspace, colonne: ColonneTri): void {
    const sens: SensTri = ws._sortCol === colonne && ws._sortDir === 'asc' ? 'desc' : 'asc'
    ws._sortCol = colonne
    ws._sortDir = sens
    trierLignes(ensurePeriodes(ws), colonne, sens, moisDeLigne)
    if (ws.saveState !== 'empty') store.markDirty(ws)
  }

  return { moisDeLigne, onPeriodeChange, clearPeriodeRow, toggleExpand, sortPeriodes }
}
