// Fills the active case from a confirmed relevé plan, through the case's own operations: periods
// into the first empty rows of the periods table (the period operations), claims through addSinistre of the case's list
// (car or motorcycle), the facts through the corrections, and the facts of each RI kept with the case
// for its checks and its sheet. A typed value the RI contradicts is only
// replaced when the broker chose to. One "Annuler" takes the whole import back.

import { toRaw } from 'vue'
import { useCorrections } from '../case/validation/corrections'
import { usePeriodes } from '../case/periods/periodOperations'
import type { PlanImport } from '../domain/releve/importReleve'
import { useAnnulationStore } from '../ui/annulation'
import { CLE_SINISTRES_AUTO, CLE_SINISTRES_MOTO } from '../workspace/sinistresSaisis'
import { useWorkspacesStore } from '../workspace/workspaces'
import type { Workspace } from '../workspace/workspaceTypes'

function copie<T>(v: T): T {
  return v === undefined ? v : (JSON.parse(JSON.stringify(toRaw(v))) as T)
}

export function useImportReleve() {
  const store = useWorkspacesStore()
  const annulation = useAnnulationStore()
  const { ajouterPeriodes, preparerPeriodes } = usePeriodes()

  function importer(ws: Workspace, plan: PlanImport, remplacer: readonly string[]): void {
    const donnees = ws.data
    const avant = { periodes: copie(donnees.periodes), corrections: copie(donnees.corrections) }
    const corrections = useCorrections(ws)

    ajouterPeriodes(ws, plan.periodes)

    const cle = ws.motoMode ? CLE_SINISTRES_MOTO : CLE_SINISTRES_AUTO
    for (const s of plan.sinistres) corrections.addSinistre(cle, { type: s.type, date: s.date, resp: s.resp })
    for (const [k, v] of Object.entries(plan.corrections)) corrections.setInput(k, v)
    for (const c of plan.conflits) if (remplacer.includes(c.cle)) corrections.setInput(c.cle, c.lue)
    corrections.ajouterReleves(plan.releves)

    annulation.proposer('Relevé importé', () => {
      // Nothing when the case was closed or shows another content since (a load, a clear).
      if (toRaw(store.getWs(ws.id)) !== toRaw(ws) || ws.data !== donnees) return
      donnees.periodes = avant.periodes
      if (avant.corrections === undefined) delete donnees.corrections
      else donnees.corrections = avant.corrections
      preparerPeriodes(ws)
      if (ws.ref) store.markDirty(ws)
      else store.persist()
    })
  }

  return { importer }
}
