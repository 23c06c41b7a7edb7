import { normaliserReference } from '../domain/reference'
import { CLE_PRINCIPALE, useConfirmStore, type ChoixConfirm } from '../ui/confirm'
import { useIndexDossiers } from '../workspace/indexDossiers'
import { ouvrirDossier, TEXTE_DIX_ONGLETS } from '../workspace/ouvertureDossier'
import type { ResumeDossier } from '../workspace/resumeDossier'
import { useWorkspacesStore } from '../workspace/workspaces'
import type { Workspace } from '../workspace/workspaceTypes'

// The reference field finds plates too: a text left in it that is no stored reference, but is a
// plate of stored dossiers, offers those dossiers, or to go on with a new dossier under the text.
//
//   choisirApresPlaque(ws, texte)   'reference' when the text is to be taken as a reference (as
//                                   before), 'ouvert' when a dossier of the plate was opened, or
//                                   'annule' when the broker cancelled (the field goes back)

export type IssuePlaque = 'reference' | 'ouvert' | 'annule'

const CLE_NOUVEAU = 'nouveau'

function description(r: ResumeDossier): string {
  return [r.nomConducteur || r.nomCarteGrise, r.dateEffet && `effet ${r.dateEffet}`].filter((t) => t).join(' · ')
}

async function dossiersAProposer(ws: Workspace, reference: string): Promise<ResumeDossier[]> {
  const store = useWorkspacesStore()
  if (reference === '' || reference === ws.ref || store.workspaces.some((w) => w.ref === reference)) return []
  const index = useIndexDossiers()
  await index.charger()
  if (index.resume(reference) !== null) return []
  return index.dossiersDeLaPlaque(reference)
}

export async function choisirApresPlaque(ws: Workspace, texte: string): Promise<IssuePlaque> {
  const reference = normaliserReference(texte)
  const proposes = await dossiersAProposer(ws, reference)
  if (proposes.length === 0) return 'reference'
  const confirmation = useConfirmStore()
  const [premier, ...autres] = proposes
  const choix: ChoixConfirm[] = [
    ...autres.map((r) => ({ cle: r.ref, label: `Ouvrir ${r.ref}`, description: description(r) })),
    { cle: CLE_NOUVEAU, label: `Nouveau dossier « ${reference} »`, description: 'Référence non enregistrée' },
  ]
  const noms = proposes.map((r) => r.ref).join(', ')
  const reponse = await confirmation.demanderChoix({
    titre: 'Immatriculation connue',
    message:
      proposes.length > 1
        ? `« ${reference} » n'est pas une référence enregistrée, mais l'immatriculation de ${proposes.length} dossiers : ${noms}.`
        : `« ${reference} » n'est pas une référence enregistrée, mais l'immatriculation du dossier ${noms}.`,
    confirmer: `Ouvrir ${premier.ref}`,
    confirmerCle: premier.ref,
    choix,
  })
  if (reponse === null) return 'annule'
  if (reponse === CLE_NOUVEAU) return 'reference'
  const voulu = reponse === CLE_PRINCIPALE ? premier.ref : reponse
  if (!(await ouvrirDossier(voulu))) {
    await confirmation.demander({ titre: 'Dossier non ouvert', message: TEXTE_DIX_ONGLETS, confirmer: 'OK' })
    return 'annule'
  }
  return 'ouvert'
}
