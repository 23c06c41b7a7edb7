import { nommerReferences } from '../../dossiers/nommer'
import type { Doublon, IssueFusion } from '../../stores/contratsFusion'

// What the broker is told after the dossiers of an archive were added: how many were added, and
// every one that was not, named, with why.
//
//   messageFusion(issue)   { texte, complet }: complet is false when some dossier was not added

type IssueReussie = Extract<IssueFusion, { ok: true }>

const cite = (ref: string) => `« ${ref} »`

function doublons(liste: readonly Doublon[]): string {
  return nommerReferences(liste.map((d) => `${cite(d.ref)} (même référence que ${cite(d.comme)})`))
}

export function messageFusion(issue: IssueReussie): { texte: string; complet: boolean } {
  const raisons: string[] = []
  if (issue.conserves.length > 0)
    raisons.push(`${issue.conserves.length} déjà présent(s), conservé(s) : ${nommerReferences(issue.conserves)}`)
  if (issue.ouverts.length > 0)
    raisons.push(
      `${issue.ouverts.length} ouvert(s) dans un onglet, fermez-le(s) puis recommencez : ${nommerReferences(issue.ouverts)}`,
    )
  if (issue.doublons.length > 0)
    raisons.push(`${issue.doublons.length} en double dans le fichier : ${doublons(issue.doublons)}`)
  if (issue.sansReference.length > 0)
    raisons.push(`${issue.sansReference.length} sans référence : ${nommerReferences(issue.sansReference.map(cite))}`)
  const ajoutes = `${issue.ajoutes.length} dossier(s) ajouté(s)`
  if (raisons.length === 0) return { texte: ajoutes, complet: true }
  const nonAjoutes = issue.conserves.length + issue.ouverts.length + issue.doublons.length + issue.sansReference.length
  return { texte: `${ajoutes}, ${nonAjoutes} non ajouté(s). ${raisons.join('. ')}.`, complet: false }
}
