import { toRaw } from 'vue'
import { formatDateFR, normalizeCRM, normalizePlaque, parseDateFR } from '../../domain/formats'
import { estObjet } from '../../domain/lecture'
import { ajouterRelevesLus, CLE_RELEVES_LUS, lireRelevesLus, type ReleveLu } from '../../domain/releve/relevesLus'
import { useAnnulationStore } from '../../ui/annulation'
import { correctionsPourEcrire, type SinistreSaisi } from '../../workspace/sinistresSaisis'
import { useWorkspacesStore } from '../../workspace/workspaces'
import type { Workspace } from '../../workspace/workspaceTypes'

// The corrections of a workspace: the values typed in the validation columns,
// the two claim lists and the facts of the relevés imported. These operations are the one way the page writes
// into `corrections`; each change is reported to the workspace manager.

export const TYPES_SINISTRE: readonly string[] = [
  'Matériel',
  'Corporel',
  'Incendie',
  'Bris de glace',
  'Vol',
  'Tentative de vol',
  'Autres',
]
export const TYPES_AVEC_RESP: readonly string[] = ['Matériel', 'Corporel']
export const PARTS_RESP: readonly string[] = ['0%', '50%', '100%']

export type TypeNormalisation = 'date' | 'plaque' | 'crm' | string

export function normalizeValue(text: unknown, kind: TypeNormalisation): string {
  const t = typeof text === 'string' ? text.trim() : ''
  if (t === '') return t
  if (kind === 'date') {
    const jour = parseDateFR(t)
    return jour === null ? t : formatDateFR(jour)
  }
  if (kind === 'plaque') return normalizePlaque(t)
  if (kind === 'crm') return normalizeCRM(t)
  return t
}

export function useCorrections(ws: Workspace) {
  const store = useWorkspacesStore()
  const annulation = useAnnulationStore()

  function addSinistre(cle: string, sinistre: SinistreSaisi): void {
    const corrections = correctionsPourEcrire(ws)
    if (!Array.isArray(corrections[cle])) corrections[cle] = []
    ;(corrections[cle] as unknown[]).push(sinistre)
    store.markDirty(ws)
  }

  function delSinistre(cle: string, position: number): void {
    const corrections = ws.data.corrections
    if (!estObjet(corrections)) return
    const liste = corrections[cle]
    if (!Array.isArray(liste)) return
    // A position outside the list removes nothing (splice(-1) would take the last claim).
    if (!Number.isInteger(position) || position < 0 || position >= liste.length) return
    const donnees = ws.data
    const [supprime] = liste.splice(position, 1)
    store.markDirty(ws)
    annulation.proposer('Sinistre supprimé', () => remettreSinistre(donnees, cle, liste, position, supprime))
  }

  // Back at its place in its list, or at the end of the list that replaced it. Nothing when the
  // workspace was closed or shows another content since (a load, a clear).
  function remettreSinistre(donnees: Workspace['data'], cle: string, liste: unknown[], position: number, sinistre: unknown): void {
    if (toRaw(store.getWs(ws.id)) !== toRaw(ws) || ws.data !== donnees) return
    const corrections = correctionsPourEcrire(ws)
    const actuelle = corrections[cle]
    if (actuelle === liste) liste.splice(Math.min(position, liste.length), 0, sinistre)
    else if (Array.isArray(actuelle)) actuelle.push(sinistre)
    else corrections[cle] = [sinistre]
    store.markDirty(ws)
  }

  function setInput(cle: string, texte: string): void {
    const corrections = correctionsPourEcrire(ws)
    if (typeof texte === 'string' && texte.trim() !== '') corrections[cle] = texte
    else delete corrections[cle]
    store.markDirty(ws)
  }

  function setSelect(cle: string, valeur: string): void {
    const corrections = correctionsPourEcrire(ws)
    if (valeur) corrections[cle] = valeur
    else delete corrections[cle]
    store.markDirty(ws)
  }

  function setTriBtn(cle: string, valeur: string): void {
    const corrections = correctionsPourEcrire(ws)
    if (corrections[cle] === valeur) delete corrections[cle]
    else corrections[cle] = valeur
    store.markDirty(ws)
  }

  // The facts of relevés just imported, beside those stored: a relevé read again replaces its own.
  function ajouterReleves(releves: readonly ReleveLu[]): void {
    if (releves.length === 0) return
    const corrections = correctionsPourEcrire(ws)
    const nouveaux = lireRelevesLus({ [CLE_RELEVES_LUS]: releves })
    corrections[CLE_RELEVES_LUS] = ajouterRelevesLus(lireRelevesLus(corrections), nouveaux)
    store.markDirty(ws)
  }

  return { addSinistre, delSinistre, setInput, setSelect, setTriBtn, normalizeValue, ajouterReleves }
}
