import { defineStore } from 'pinia'
import { ref } from 'vue'
import { texteContrat } from '../stores/contratsTextes'
import { remettreDossiers, retirerDossiers } from './retrait'

// Deleting stored dossiers, with a time to take it back: the stored texts are kept in memory
// until the undo offer goes (shown DELAI_ANNULATION_MS, its time stopped while the broker points
// at it or focuses it; the offer calls `oublier`), and "Annuler" writes them back exactly as they
// were. The tabs of the dossiers are closed by the caller first (ongletsDossiers.ts).
//
// API:
//   supprimer(refs)   removes them, all or nothing; false when the storage refused
//   derniere          the last deletion that can still be taken back, or null
//   annuler()         writes its dossiers back; gives the references that could not be (a dossier
//                     saved anew under the same reference meanwhile is kept)
//   oublier()         gives up the last deletion for good

export const DELAI_ANNULATION_MS = 12000
export const TEXTE_DOSSIER_ABIME =
  "Ce dossier est illisible et ne peut pas être ouvert : exportez-le pour le conserver, ou supprimez-le."
export const TEXTE_SUPPRESSION_REFUSEE = "Le stockage a refusé la suppression : aucun dossier n'a été supprimé."

export interface Suppression {
  refs: string[]
  textes: Map<string, string>
}

export const useSuppressionDossiers = defineStore('talvera-suppression-dossiers', () => {
  const derniere = ref<Suppression | null>(null)

  function oublier(): void {
    derniere.value = null
  }

  async function supprimer(refs: readonly string[]): Promise<boolean> {
    const textes = new Map<string, string>()
    for (const r of refs) {
      const texte = texteContrat(r)
      if (texte !== null) textes.set(r, texte)
    }
    if (!(await retirerDossiers(textes))) return false
    oublier()
    derniere.value = { refs: [...textes.keys()], textes }
    return true
  }

  function annuler(): string[] {
    const suppression = derniere.value
    oublier()
    return suppression ? remettreDossiers(suppression.textes) : []
  }

  return { derniere, supprimer, annuler, oublier }
})
