import { toRaw } from 'vue'
import { parseDateFR } from '../../domain/formats'
import { champTexte } from '../../domain/lecture'
import { useConfigStore } from '../../stores/configStore'
import { useAnnulationStore } from '../../ui/annulation'
import { aUnContenu, ensurePeriodes, nouvellePeriode, trierLignes, type ColonneTri, type SensTri } from '../../workspace/periodes'
import { useWorkspacesStore } from '../../workspace/workspaces'
import type { PeriodeSaisie, Workspace } from '../../workspace/workspaceTypes'

// The period operations that report a change to the workspace manager.
export function usePeriodes() {
  const store = useWorkspacesStore()
  const config = useConfigStore()
  const annulation = useAnnulationStore()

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

  // The cleared row can be put back from the undo toast for a few seconds.
  function clearPeriodeRow(ws: Workspace, index: number): void {
    const periodes = ensurePeriodes(ws)
    if (!Number.isInteger(index) || index < 0 || index >= periodes.length) return
    const effacee = periodes[index]
    const donnees = ws.data
    periodes[index] = nouvellePeriode()
    onPeriodeChange(ws)
    annulation.proposer('Ligne effacée', () => remettrePeriode(ws, donnees, index, effacee))
  }

  // Back in its row, or in the first empty row when its own was typed into meanwhile (or moved by
  // a sort). Nothing when the workspace was closed or shows another content since (a load, a clear).
  function remettrePeriode(ws: Workspace, donnees: Workspace['data'], index: number, periode: PeriodeSaisie): void {
    if (toRaw(store.getWs(ws.id)) !== toRaw(ws) || ws.data !== donnees) return
    const periodes = ensurePeriodes(ws)
    const libre = !aUnContenu(periodes[index]) ? index : periodes.findIndex((p) => !aUnContenu(p))
    if (libre < 0) periodes.push(periode)
    else periodes[libre] = periode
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
