import { contratKey, refsStockees, type StockageContrats } from './contratsCles'
import { estNormale, nomDoublon, nomsStockes } from './contratsNoms'

// Dossier keys whose reference is not in normal form ("casse", " ESPACE ", "straße": an earlier
// version moved a restored backup's references as they were) are moved under the reference
// contratsNoms.ts gives them, once per page life, so that opening, saving, deleting and archiving
// each reach that one dossier. Two that meet in one normal form are both kept, the second under a
// "-DOUBLON-" reference. Each move writes the new key first and removes the old one after: an
// interrupted move leaves both keys holding the same text, and the next start only removes the
// old one. A refused write stops the moves; the dossiers left are still listed and can be
// deleted or archived under their stored key.
//
//   renommerClesNonNormales(stockage)   the number of dossiers moved

function texte(stockage: StockageContrats, ref: string): string | null {
  return stockage.getItem(contratKey(ref))
}

function dejaCopie(stockage: StockageContrats, ref: string): boolean {
  const valeur = texte(stockage, ref)
  const base = nomsStockes([ref]).get(ref) as string
  for (let n = 1, nom = base; ; n++, nom = nomDoublon(base, n)) {
    const autre = texte(stockage, nom)
    if (autre === null) return false
    if (autre === valeur) return true
  }
}

export function renommerClesNonNormales(stockage: StockageContrats): number {
  let refs: string[]
  try {
    refs = refsStockees(stockage)
  } catch {
    return 0
  }
  if (refs.every(estNormale)) return 0
  let deplaces = 0
  try {
    // The copy of a move interrupted earlier is already under a reference it could be given.
    const restes = refs.filter((ref) => {
      if (estNormale(ref) || !dejaCopie(stockage, ref)) return true
      stockage.removeItem(contratKey(ref))
      deplaces++
      return false
    })
    for (const [ref, nom] of nomsStockes(restes)) {
      if (nom === ref) continue
      const valeur = texte(stockage, ref)
      if (valeur === null) continue
      stockage.setItem(contratKey(nom), valeur)
      stockage.removeItem(contratKey(ref))
      deplaces++
    }
  } catch (err) {
    console.error('[antecedents] moving dossiers under their normal reference stopped:', err)
  }
  return deplaces
}
