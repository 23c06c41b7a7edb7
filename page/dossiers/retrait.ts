import { remettreTexteContrat, retirerTexteContrat, texteContrat } from '../stores/contratsTextes'
import { ongletsDe } from './ongletsDossiers'

// Removes stored dossiers all or nothing, and writes kept texts back, each under exactly the
// stored reference it names (never its normal form: "casse" and "CASSE" are two dossiers).
//
//   retirerDossiers(textes)   removes every reference of `textes` (ref -> its stored text); when
//                             the storage refuses one, those removed are put back: false
//   remettreDossiers(textes)  writes the texts back, skipping a reference stored anew since or open
//                             in a tab (which, holding no stored dossier, would save over it);
//                             gives the references not written

export function remettreDossiers(textes: ReadonlyMap<string, string>): string[] {
  const nonRemis: string[] = []
  const ouverts = new Set(ongletsDe([...textes.keys()]).map((w) => w.ref))
  for (const [ref, texte] of textes) {
    try {
      if (texteContrat(ref) === null && !ouverts.has(ref)) remettreTexteContrat(ref, texte)
      else nonRemis.push(ref)
    } catch (err) {
      console.error('[antecedents] putting a removed dossier back failed:', ref, err)
      nonRemis.push(ref)
    }
  }
  return nonRemis
}

export async function retirerDossiers(textes: ReadonlyMap<string, string>): Promise<boolean> {
  const refs = [...textes.keys()]
  const issues = await Promise.allSettled(refs.map(async (ref) => retirerTexteContrat(ref)))
  const refusee = issues.find((issue) => issue.status === 'rejected')
  if (!refusee) return true
  console.error('[antecedents] removing dossiers refused by the storage:', refusee.reason)
  const retires = new Map(refs.filter((_, i) => issues[i].status === 'fulfilled').map((ref) => [ref, textes.get(ref) as string]))
  remettreDossiers(retires)
  return false
}
