import { contratKey, refsStockees } from '../stores/contratsCles'
import type { Coffre } from '../stores/coffreRestauration'
import { motifDeRefus } from '../domain/valeurStockable'
import { CLES_SAUVEGARDE, restaurerSauvegarde, TEXTE_STOCKAGE_REFUSE, type Resultat, type Sauvegarde, type StockageLocal } from './backup'
import {
  RESTAURATION_ECRITE_KEY,
  RESTAURATION_KEY,
  viderAuDemarrage,
  type IssueReprise,
  type Session,
} from './restaurationDemarrage'

export { RESTAURATION_KEY, sessionDeLaPage, type IssueReprise, type Session } from './restaurationDemarrage'

// A restore that is all or nothing even when the program is killed half-way: the engine writes
// local storage to disk on a delay of its own, so a kill can keep any first part of the writes.
// Before anything is replaced, a marker is written under RESTAURATION_KEY ("debut"), then what
// is stored now and what the file holds are kept together in the coffre (coffreRestauration.ts),
// then the marker says "prete" and the keys are replaced; the marker goes once that is done. The
// next start reads the marker:
//   "debut"   nothing was replaced yet: the marker goes ("annulee");
//   "prete"   the restore is done again from the coffre ("terminee"); when the storage refuses
//             it, the marker says "retour" and what was stored before is put back ("retablie");
//   "retour"  what was stored before is put back ("retablie").
// Each step can itself be cut short and is done again whole at the following start.
//
// The coffre reaches the disk at once, local storage only later: a coffre emptied right after
// the restore could be gone while the disk still holds the marker "prete" and half the keys. So
// it is emptied only by a start that finds no marker and is a start of the program, not the
// reload after a restore: only then is what local storage holds what its disk holds. The page's
// session storage (which a reload keeps and a new start does not) tells the two apart.
//
// API (stable):
//   RESTAURATION_KEY
//   restaurerAvecReprise(stockage, coffre, sauvegarde, session)   the restore; without a coffre
//                                    (a browser with no IndexedDB) the plain restore of backup.ts
//   reprendreRestauration(stockage, coffre, session)  at start, before any store reads: what was
//                                    found and done, 'aucune' when no restore was under way
//   MESSAGES_REPRISE                 what the broker is told for each outcome
//   sessionDeLaPage()                the page's session storage, or null

export const TEXTE_COFFRE_REFUSE =
  "Restauration impossible : la copie de travail de la restauration n'a pas pu être enregistrée. Les données actuelles sont conservées."

export const MESSAGES_REPRISE: Record<Exclude<IssueReprise, 'aucune'>, string> = {
  annulee:
    "La restauration de la sauvegarde a été interrompue avant d'avoir rien remplacé : les dossiers et paramètres sont ceux d'avant. Restaurez de nouveau le fichier pour la faire.",
  terminee:
    'La restauration de la sauvegarde avait été interrompue : elle a été terminée à ce démarrage. Les dossiers et paramètres sont ceux de la sauvegarde.',
  retablie:
    "La restauration de la sauvegarde avait été interrompue et le stockage local a refusé de la terminer : les dossiers et paramètres d'avant ont été remis.",
  echec:
    "La restauration de la sauvegarde avait été interrompue et n'a pu être ni terminée ni annulée : le stockage local a refusé l'écriture. Elle sera reprise au prochain démarrage.",
  perdue:
    'La restauration de la sauvegarde avait été interrompue et sa copie de travail est introuvable : des dossiers peuvent manquer. Restaurez de nouveau le fichier.',
}

type Etat = 'debut' | 'prete' | 'retour'

// What the coffre holds: the texts stored before (the four keys and every dossier key), and the
// members of the file.
interface Contenu {
  ancien: [string, string][]
  nouveau: [string, unknown][]
}

function marquer(stockage: StockageLocal, etat: Etat): void {
  stockage.setItem(RESTAURATION_KEY, JSON.stringify({ etat }))
}

function etatMarque(stockage: StockageLocal): Etat | null {
  const texte = stockage.getItem(RESTAURATION_KEY)
  if (texte === null) return null
  try {
    const etat = (JSON.parse(texte) as { etat?: unknown }).etat
    return etat === 'prete' || etat === 'retour' ? etat : 'debut'
  } catch {
    return 'debut'
  }
}

function photo(stockage: StockageLocal): [string, string][] {
  const textes: [string, string][] = []
  const cles = [...CLES_SAUVEGARDE, ...refsStockees(stockage).map(contratKey)]
  for (const cle of cles) {
    const texte = stockage.getItem(cle)
    if (texte !== null) textes.push([cle, texte])
  }
  return textes
}

// Everything the restore may have written goes first, to make room; then the texts of before.
function remettrePhoto(stockage: StockageLocal, ancien: readonly [string, string][]): void {
  for (const ref of refsStockees(stockage)) stockage.removeItem(contratKey(ref))
  for (const cle of CLES_SAUVEGARDE) stockage.removeItem(cle)
  for (const [cle, texte] of ancien) stockage.setItem(cle, texte)
}

function noterEcriture(session: Session | null): void {
  try {
    session?.setItem(RESTAURATION_ECRITE_KEY, '1')
  } catch {
    // Without a session storage, the start after the reload empties the coffre at once; only a
    // kill within the engine's delay after that finds a restore it cannot finish ("perdue").
  }
}

export async function restaurerAvecReprise(
  stockage: StockageLocal,
  coffre: Coffre | null,
  sauvegarde: Sauvegarde,
  session: Session | null,
): Promise<Resultat<null>> {
  if (coffre === null) return restaurerSauvegarde(stockage, sauvegarde)
  const motif = motifDeRefus(sauvegarde.values())
  if (motif !== null) return { ok: false, message: motif }
  noterEcriture(session)
  try {
    marquer(stockage, 'debut')
  } catch {
    return { ok: false, message: TEXTE_STOCKAGE_REFUSE }
  }
  try {
    const contenu: Contenu = { ancien: photo(stockage), nouveau: [...sauvegarde] }
    await coffre.deposer(JSON.stringify(contenu))
    marquer(stockage, 'prete')
  } catch (err) {
    console.error('[antecedents] restore: the working copy could not be kept:', err)
    stockage.removeItem(RESTAURATION_KEY)
    return { ok: false, message: TEXTE_COFFRE_REFUSE }
  }
  // A refused write here puts back every text itself (backup.ts): in both outcomes the marker goes.
  const issue = restaurerSauvegarde(stockage, sauvegarde)
  stockage.removeItem(RESTAURATION_KEY)
  return issue
}

async function contenuDuCoffre(coffre: Coffre | null): Promise<Contenu | null> {
  try {
    const texte = coffre ? await coffre.lire() : null
    const contenu = texte === null ? null : (JSON.parse(texte) as Contenu)
    return contenu && Array.isArray(contenu.ancien) && Array.isArray(contenu.nouveau) ? contenu : null
  } catch (err) {
    console.error('[antecedents] restore: the working copy could not be read:', err)
    return null
  }
}

function fin(stockage: StockageLocal, session: Session | null, issue: IssueReprise): IssueReprise {
  noterEcriture(session)
  stockage.removeItem(RESTAURATION_KEY)
  return issue
}

export async function reprendreRestauration(
  stockage: StockageLocal,
  coffre: Coffre | null,
  session: Session | null,
): Promise<IssueReprise> {
  let etat: Etat | null
  try {
    etat = etatMarque(stockage)
  } catch {
    return 'aucune'
  }
  if (etat === null) {
    // Emptied without waiting: the start need not wait for the database.
    viderAuDemarrage(coffre, session)
    return 'aucune'
  }
  if (etat === 'debut') return fin(stockage, session, 'annulee')
  const contenu = await contenuDuCoffre(coffre)
  if (contenu === null) return fin(stockage, session, 'perdue')
  try {
    if (etat === 'prete') {
      noterEcriture(session)
      if (restaurerSauvegarde(stockage, new Map(contenu.nouveau) as Sauvegarde).ok) return fin(stockage, session, 'terminee')
      marquer(stockage, 'retour')
    }
    remettrePhoto(stockage, contenu.ancien)
    noterEcriture(session)
    return fin(stockage, session, 'retablie')
  } catch (err) {
    console.error('[antecedents] restore: an interrupted restore could not be ended:', err)
    return 'echec'
  }
}
