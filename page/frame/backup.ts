// The backup file "talvera-portable" version 1: every case and setting of this computer in one JSON
// text, and its restore. Pure over the storage it is given, so it is tested without a page.
//
// API (stable):
//   CLES_SAUVEGARDE                      the four keys saved, in file order
//   nomDeSauvegarde(date)                "talvera-sauvegarde-YYYY-MM-DD.json", the date in universal time
//   construireSauvegarde(stockage, liste) the file text (two-space indentation), or the export error;
//                                        `liste`, when given, is the workspace list from memory
//   lireSauvegarde(texte)                the checked file, or the invalid-file error, or the reason
//                                        its values cannot be stored (too deep, too large)
//   restaurerSauvegarde(stockage, sauv)  writes the file's keys all or nothing, after the same
//                                        check of depth and size
//
// A restore either writes every key or leaves the four stored texts exactly as they were: the old
// texts are kept, and on a refused write every key is put back. A file is refused unless each of
// its members has the kind its store keeps (a plain object; the workspace list an object holding a
// `workspaces` list), so that a hand-edited file cannot empty the stores at the next start, and
// unless its values can be stored and written again (domain/valeurStockable): a value nested
// thousands of levels deep is read by JSON.parse but makes every later write of its key fail.

import { estObjet } from '../domain/lecture'
import { motifDeRefus } from '../domain/valeurStockable'
import { CONFIG_KEY } from '../stores/configStore'
import { CONTRATS_KEY, PREFERENCES_KEY } from '../stores/contrats'
import { contratsASauvegarder, remettreContrats, retirerContrats } from '../stores/contratsSauvegarde'
import { FORMAT_SAUVEGARDE, VERSION_SAUVEGARDE } from '../stores/formatSauvegarde'
import { WS_LIST_KEY } from '../workspace/workspaceTypes'

export { FORMAT_SAUVEGARDE, VERSION_SAUVEGARDE }
export const CLES_SAUVEGARDE = [CONFIG_KEY, CONTRATS_KEY, PREFERENCES_KEY, WS_LIST_KEY] as const

export const TEXTE_FICHIER_INVALIDE = 'Fichier de sauvegarde invalide'
// Why a file is refused, after TEXTE_FICHIER_INVALIDE.
export const TEXTE_PAS_JSON = `${TEXTE_FICHIER_INVALIDE} : ce n'est pas un fichier JSON.`
export const TEXTE_AUTRE_FORMAT = `${TEXTE_FICHIER_INVALIDE} : ce n'est pas une sauvegarde de Talvera Portable.`
export const TEXTE_FICHIER_ILLISIBLE = "Restauration impossible : le fichier choisi n'a pas pu être lu."
export const texteAutreVersion = (version: unknown) =>
  `${TEXTE_FICHIER_INVALIDE} : sauvegarde en version ${JSON.stringify(version) ?? '?'}, seule la version ${VERSION_SAUVEGARDE} est lue.`
export const texteMembreEndommage = (cle: string) =>
  `${TEXTE_FICHIER_INVALIDE} : la partie « ${cle} » est endommagée. Aucune donnée n'a été modifiée.`
export const TEXTE_EXPORT_ILLISIBLE =
  "Export impossible : des données enregistrées sur ce poste sont illisibles. Aucun fichier n'a été créé."
export const TEXTE_STOCKAGE_REFUSE =
  "Restauration impossible : le stockage local a refusé l'écriture. Les données actuelles sont conservées."

export type StockageLocal = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'> & Partial<Pick<Storage, 'key' | 'length'>>

type CleSauvegarde = (typeof CLES_SAUVEGARDE)[number]

// The members of a checked file: a key's value, or absent (the key is then removed on restore).
export type Sauvegarde = Map<CleSauvegarde, unknown>

export type Resultat<T> = { ok: true; valeur: T } | { ok: false; message: string }

function echec<T>(message: string): Resultat<T> {
  return { ok: false, message }
}

function deuxChiffres(n: number): string {
  return String(n).padStart(2, '0')
}

export function nomDeSauvegarde(date: Date): string {
  const jour = `${date.getUTCFullYear()}-${deuxChiffres(date.getUTCMonth() + 1)}-${deuxChiffres(date.getUTCDate())}`
  return `talvera-sauvegarde-${jour}.json`
}

// A stored text that does not parse stops the export: a backup missing a store must not look whole.
// The workspace list is taken from memory when given: it is what the last write stored, or more
// when the storage refused that write (the unsaved cases are then in the file all the same).
export function construireSauvegarde(stockage: StockageLocal, liste?: object): Resultat<string> {
  const fichier: Record<string, unknown> = { format: FORMAT_SAUVEGARDE, version: VERSION_SAUVEGARDE }
  try {
    for (const cle of CLES_SAUVEGARDE) {
      if (cle === WS_LIST_KEY && liste !== undefined) {
        fichier[cle] = liste
        continue
      }
      if (cle === CONTRATS_KEY) {
        const contrats = contratsASauvegarder(stockage)
        if (contrats !== null) fichier[cle] = contrats
        continue
      }
      const texte = stockage.getItem(cle)
      if (texte !== null) fichier[cle] = JSON.parse(texte) as unknown
    }
  } catch {
    return echec(TEXTE_EXPORT_ILLISIBLE)
  }
  return { ok: true, valeur: JSON.stringify(fichier, null, 2) }
}

function aSaForme(cle: CleSauvegarde, valeur: unknown): boolean {
  if (!estObjet(valeur)) return false
  return cle !== WS_LIST_KEY || Array.isArray(valeur.workspaces)
}

export function lireSauvegarde(texte: string): Resultat<Sauvegarde> {
  let fichier: unknown
  try {
    fichier = JSON.parse(texte)
  } catch {
    return echec(TEXTE_PAS_JSON)
  }
  if (!estObjet(fichier) || fichier.format !== FORMAT_SAUVEGARDE) return echec(TEXTE_AUTRE_FORMAT)
  if (fichier.version !== VERSION_SAUVEGARDE) return echec(texteAutreVersion(fichier.version))
  const sauvegarde: Sauvegarde = new Map()
  for (const cle of CLES_SAUVEGARDE) {
    if (!Object.hasOwn(fichier, cle)) continue
    if (!aSaForme(cle, fichier[cle])) return echec(texteMembreEndommage(cle))
    sauvegarde.set(cle, fichier[cle])
  }
  const motif = motifDeRefus(sauvegarde.values())
  if (motif !== null) return echec(motif)
  return { ok: true, valeur: sauvegarde }
}

// Puts back the kept texts of the keys already changed. A key is never emptied unless it was
// absent before; the texts are tried again while one of them finds room, since putting back a
// shorter text frees space for a longer one.
function remettre(
  stockage: StockageLocal,
  anciens: ReadonlyMap<CleSauvegarde, string | null>,
  changees: readonly CleSauvegarde[],
): void {
  let restantes = changees.filter((cle) => {
    if (anciens.get(cle) !== null) return true
    stockage.removeItem(cle)
    return false
  })
  while (restantes.length > 0) {
    const avant = restantes.length
    restantes = restantes.filter((cle) => {
      try {
        stockage.setItem(cle, anciens.get(cle) as string)
        return false
      } catch {
        return true
      }
    })
    if (restantes.length === avant) {
      console.error('[antecedents] restore rollback failed for:', restantes.join(', '))
      return
    }
  }
}

export function restaurerSauvegarde(stockage: StockageLocal, sauvegarde: Sauvegarde): Resultat<null> {
  const motif = motifDeRefus(sauvegarde.values())
  if (motif !== null) return echec(motif)
  const anciens = new Map<CleSauvegarde, string | null>()
  try {
    for (const cle of CLES_SAUVEGARDE) anciens.set(cle, stockage.getItem(cle))
  } catch {
    return echec(TEXTE_STOCKAGE_REFUSE)
  }
  // The dossier keys make room for the file's contracts, written under the old key for the start
  // after the reload to move. A refused write leaves its key as it was, so only the keys before
  // it are put back, then the dossiers.
  const dossiers = retirerContrats(stockage)
  const changees: CleSauvegarde[] = []
  try {
    for (const cle of CLES_SAUVEGARDE) {
      if (sauvegarde.has(cle)) stockage.setItem(cle, JSON.stringify(sauvegarde.get(cle)))
      else stockage.removeItem(cle)
      changees.push(cle)
    }
  } catch (err) {
    console.error('[antecedents] restore refused by the storage:', err)
    remettre(stockage, anciens, changees)
    remettreContrats(stockage, dossiers)
    return echec(TEXTE_STOCKAGE_REFUSE)
  }
  return { ok: true, valeur: null }
}
