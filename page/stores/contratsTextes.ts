import { ecrireTable, lireTable } from './contratsAnciens'
import { contratKey, refsStockees, type StockageContrats } from './contratsCles'
import { signalerContrat } from './contratsSignal'
import { stockageLu } from './contratsStockage'

// The stored dossiers as their texts, exactly as stored: what the search index reads once, what a
// delete keeps to undo it and what an archive writes to its file. A text is not parsed here, so a
// damaged dossier is carried like any other.
//
// API (stable):
//   lireTextesContrats(userId)          every stored reference -> its record's text (own key, else
//                                       the copy left in the old key), in code-unit order; moves
//                                       nothing out of the old key
//   texteContrat(reference)             the stored text of one normalised reference, or null
//   remettreTexteContrat(ref, texte)    writes the text back under the dossier's own key; a refused
//                                       write throws the storage's error
//   retirerTexteContrat(ref)            removes the dossier stored under exactly this reference (its
//                                       own key and its copy left in the old key), whatever its form:
//                                       a delete or an archive names the stored key, which is not
//                                       normalised again; a refused write throws

function stockage(): StockageContrats {
  return stockageLu()
}

export function texteContrat(ref: string): string | null {
  const s = stockage()
  let texte: string | null
  try {
    texte = s.getItem(contratKey(ref))
  } catch {
    return null
  }
  return texte ?? lireTable(s).get(ref) ?? null
}

// Reading moves nothing: the dossiers left in the old key are read there, as contrats.ts does.
export async function lireTextesContrats(_userId: string): Promise<Map<string, string>> {
  const s = stockage()
  const textes = new Map<string, string>()
  const refs = new Set([...refsStockees(s), ...lireTable(s).keys()])
  for (const ref of [...refs].sort()) {
    const texte = texteContrat(ref)
    if (texte !== null) textes.set(ref, texte)
  }
  return textes
}

export function remettreTexteContrat(ref: string, texte: string): void {
  const s = stockage()
  s.setItem(contratKey(ref), texte)
  signalerContrat(s, ref, texte)
}

// The copy left in the old key goes first: removed the other way round, a refused rewrite of the
// old key would bring the removed dossier back.
export function retirerTexteContrat(ref: string): void {
  const s = stockage()
  const ancienne = lireTable(s)
  if (ancienne.has(ref)) {
    const reste = new Map(ancienne)
    reste.delete(ref)
    ecrireTable(s, reste)
  }
  s.removeItem(contratKey(ref))
  signalerContrat(s, ref, null)
}
