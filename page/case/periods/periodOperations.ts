import { toRaw } from 'vue'
import { parseDateFR } from '../../domain/formats'
import type { Periode, TextePeriode } from '../../domain/lignesSaisies'
import { useConfigStore } from '../../stores/configStore'
import { useAnnulationStore } from '../../ui/annulation'
import { aUnContenu, ensurePeriodes, nouvellePeriode, trierLignes, type ColonneTri, type SensTri } from '../../workspace/periodes'
import { useWorkspacesStore } from '../../workspace/workspaces'
import type { Workspace } from '../../workspace/workspaceTypes'

// The period operations: every write to a case's period rows, each reported to the workspace
// manager.
export function usePeriodes() {
  const store = useWorkspacesStore()
  const config = useConfigStore()
  const annulation = useAnnulationStore()

  // Months of cover of one row with the configured remainder threshold; 0
  // unless both dates read and the end is after the start.
  function moisDeLigne(p: Periode): number {
    return config.calcMoisPleins(parseDateFR(p.debut), parseDateFR(p.fin))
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
  function remettrePeriode(ws: Workspace, donnees: Workspace['data'], index: number, periode: Periode): void {
    if (toRaw(store.getWs(ws.id)) !== toRaw(ws) || ws.data !== donnees) return
    const periodes = ensurePeriodes(ws)
    const libre = !aUnContenu(periodes[index]) ? index : periodes.findIndex((p) => !aUnContenu(p))
    if (libre < 0) periodes.push(periode)
    else periodes[libre] = periode
    onPeriodeChange(ws)
  }

  // One text of a row, as the row leaves its field; reported only when it changed.
  function ecrirePeriode(ws: Workspace, index: number, champ: TextePeriode, valeur: string): void {
    const periode = ensurePeriodes(ws)[index]
    if (!periode) return
    const avant = periode[champ]
    periode[champ] = valeur
    if (valeur !== avant) onPeriodeChange(ws)
  }

  function choisirType(ws: Workspace, index: number, type: 'auto' | 'moto'): void {
    const periode = ensurePeriodes(ws)[index]
    if (!periode || periode.type === type) return
    periode.type = type
    onPeriodeChange(ws)
  }

  function basculerType(ws: Workspace, index: number): void {
    const periode = ensurePeriodes(ws)[index]
    if (periode) choisirType(ws, index, periode.type === 'moto' ? 'auto' : 'moto')
  }

  // Rows read elsewhere (a relevé), each into the first empty row, or after the last.
  function ajouterPeriodes(ws: Workspace, lignes: readonly Partial<Periode>[]): void {
    if (lignes.length === 0) return
    const periodes = ensurePeriodes(ws)
    for (const p of lignes) {
      const ligne: Periode = { ...nouvellePeriode(), type: ws.motoMode ? 'moto' : 'auto', ...p }
      const libre = periodes.findIndex((q) => !aUnContenu(q))
      if (libre < 0) periodes.push(ligne)
      else periodes[libre] = ligne
    }
    onPeriodeChange(ws)
  }

  // The rows brought to their full count (20 at least) when the table shows a new content.
  function preparerPeriodes(ws: Workspace): void {
    ensurePeriodes(ws)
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

  return {
    moisDeLigne,
    onPeriodeChange,
    ecrirePeriode,
    choisirType,
    basculerType,
    ajouterPeriodes,
    preparerPeriodes,
    clearPeriodeRow,
    toggleExpand,
    sortPeriodes,
  }
}
