// Tells who keeps dossiers in memory (the search index) that a stored dossier changed: after a
// save its new record text, after a delete null. The storage written is passed along, so a
// listener built over one storage ignores the writes of another (tests stand in their own).
//
// API (stable):
//   surChangementContrat(ecoute)               calls `ecoute` after each change; gives the unsubscribe
//   signalerContrat(stockage, ref, texte)      called by the store after it wrote or removed `ref`

export type EcouteContrat = (stockage: object, ref: string, texte: string | null) => void

const ecoutes = new Set<EcouteContrat>()

export function surChangementContrat(ecoute: EcouteContrat): () => void {
  ecoutes.add(ecoute)
  return () => ecoutes.delete(ecoute)
}

// A listener that throws must not turn a write that succeeded into a failed save.
export function signalerContrat(stockage: object, ref: string, texte: string | null): void {
  for (const ecoute of ecoutes) {
    try {
      ecoute(stockage, ref, texte)
    } catch (err) {
      console.error('[antecedents] dossier change listener failed:', err)
    }
  }
}
