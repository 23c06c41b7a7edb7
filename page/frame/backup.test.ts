import { describe, expect, it, vi } from 'vitest'
import {
  construireSauvegarde,
  lireSauvegarde,
  nomDeSauvegarde,
  restaurerSauvegarde,
  TEXTE_EXPORT_ILLISIBLE,
  TEXTE_AUTRE_FORMAT,
  TEXTE_PAS_JSON,
  TEXTE_STOCKAGE_REFUSE,
  type StockageLocal,
} from './backup'
import { creerStockageDeTest, type StockageDeTest } from '../test/stockageDeTest'
import { TEXTE_TROP_PROFOND, TEXTE_TROP_VOLUMINEUX } from '../domain/valeurStockable'

const CONFIG = 'talvera_portable_config_v1'
const CONTRATS = 'talvera_portable_contrats_v1'
const PREFERENCES = 'talvera_portable_preferences_v1'
const LISTE = 'solvik_ws_local'

// A storage holding these texts that refuses its n-th write (1-based), or every write (-1).
function refusantLEcriture(items: Record<string, string>, n: number): StockageDeTest {
  const s = creerStockageDeTest(items)
  s.refuserCle = () => n === -1 || s.ecritures === n
  return s
}

const AVANT: Record<string, string> = {
  [CONFIG]: '{"talvera":{"hamon":{"jours":40}}}',
  [CONTRATS]: '{"AB1":{"user_id":"local","ref":"AB1","data":{"commentaire":"ancien"},"version":3,"updated_at":"x"}}',
  [LISTE]: '{"counter":4,"activeId":"ws_4","workspaces":[{"id":"ws_4","ref":"AB1"}]}',
  solvik_theme: 'dark',
}

const NOUVEAUX = {
  [CONFIG]: { talvera: { ri_mois: { auto: 48 } } },
  [CONTRATS]: { ZZ9: { user_id: 'local', ref: 'ZZ9', data: { commentaire: 'restauré' }, version: 0, updated_at: 'y' } },
  [PREFERENCES]: { colonnes: { validation: 1, table: 2, frise: 3 } },
  [LISTE]: { counter: 1, activeId: 'ws_1', workspaces: [{ id: 'ws_1', ref: 'ZZ9' }] },
}

function fichier(membres: Record<string, unknown>): string {
  return JSON.stringify({ format: 'talvera-portable', version: 1, ...membres })
}

const VALIDE = fichier(NOUVEAUX)
const { [LISTE]: _liste, ...SANS_LISTE } = NOUVEAUX

function textesDe(valeurs: Record<string, unknown>): Record<string, string> {
  return Object.fromEntries(Object.entries(valeurs).map(([cle, v]) => [cle, JSON.stringify(v)]))
}

// The dialog's steps without the confirmation: check the file, then write it.
function restaurerTexte(texte: string, s: StockageLocal): { message: string | null; recharger: boolean } {
  const lu = lireSauvegarde(texte)
  if (!lu.ok) return { message: lu.message, recharger: false }
  const ecrit = restaurerSauvegarde(s, lu.valeur)
  return ecrit.ok ? { message: null, recharger: true } : { message: ecrit.message, recharger: false }
}

// The refusal of a file whose member of that key has not the kind its store keeps.
const endommage = (cle: string) => `Fichier de sauvegarde invalide : la partie « ${cle} » est endommagée. Aucune donnée n'a été modifiée.`

describe('restore of a backup file', () => {
  vi.spyOn(console, 'error').mockImplementation(() => {})

  it.each([
    ['a valid file', VALIDE, 0, { ...textesDe(NOUVEAUX), solvik_theme: 'dark' }, null, true],
    ['a file without the workspace list', fichier(SANS_LISTE), 0,
      { ...textesDe(SANS_LISTE), solvik_theme: 'dark' }, null, true],
    ['another format', JSON.stringify({ ...JSON.parse(VALIDE), format: 'autre' }), 0, AVANT, TEXTE_AUTRE_FORMAT, false],
    ['version "1" as text', JSON.stringify({ ...JSON.parse(VALIDE), version: '1' }), 0, AVANT,
      'Fichier de sauvegarde invalide : sauvegarde en version "1", seule la version 1 est lue.', false],
    ['version 2', JSON.stringify({ ...JSON.parse(VALIDE), version: 2 }), 0, AVANT,
      'Fichier de sauvegarde invalide : sauvegarde en version 2, seule la version 1 est lue.', false],
    ['text that is not JSON', '{"format":"talvera-portable",', 0, AVANT, TEXTE_PAS_JSON, false],
    ['an empty file', '', 0, AVANT, TEXTE_PAS_JSON, false],
    ['a list at the top level', JSON.stringify([JSON.parse(VALIDE)]), 0, AVANT, TEXTE_AUTRE_FORMAT, false],
    ['contracts given as text', fichier({ ...NOUVEAUX, [CONTRATS]: '{"ZZ9":{}}' }), 0, AVANT, endommage(CONTRATS), false],
    ['contracts given as a list', fichier({ ...NOUVEAUX, [CONTRATS]: [] }), 0, AVANT, endommage(CONTRATS), false],
    ['a configuration of null', fichier({ ...NOUVEAUX, [CONFIG]: null }), 0, AVANT, endommage(CONFIG), false],
    ['preferences given as a number', fichier({ ...NOUVEAUX, [PREFERENCES]: 3 }), 0, AVANT, endommage(PREFERENCES), false],
    ['a workspace list without its list', fichier({ ...NOUVEAUX, [LISTE]: { counter: 1 } }), 0, AVANT,
      endommage(LISTE), false],
    ['a workspace list that is a list', fichier({ ...NOUVEAUX, [LISTE]: [] }), 0, AVANT, endommage(LISTE), false],
    ['a refused first write', VALIDE, 1, AVANT, TEXTE_STOCKAGE_REFUSE, false],
    ['a refused third write', VALIDE, 3, AVANT, TEXTE_STOCKAGE_REFUSE, false],
    ['a refused last write', VALIDE, 4, AVANT, TEXTE_STOCKAGE_REFUSE, false],
    ['a storage that refuses every write', VALIDE, -1, AVANT, TEXTE_STOCKAGE_REFUSE, false],
  ])('%s', (_cas, texte, refus, apres, message, recharger) => {
    const s = refusantLEcriture(AVANT, refus)
    expect(restaurerTexte(texte, s)).toEqual({ message, recharger })
    expect(Object.fromEntries(s.items)).toEqual(apres)
  })

  it('keeps members of another kind that it does not restore out of the check', () => {
    const s = creerStockageDeTest(AVANT)
    expect(restaurerTexte(fichier({ ...NOUVEAUX, solvik_theme: 5, autre: null }), s).recharger).toBe(true)
    expect(s.items.get('solvik_theme')).toBe('dark')
  })

  it('puts every text back when the storage is full, whatever order frees the room', () => {
    // The old configuration is longer than the new one and the old contracts shorter: putting the
    // configuration back first would not fit while the new contracts are still stored.
    const avant = { [CONFIG]: `{"talvera":{"note":"${'x'.repeat(300)}"}}`, [CONTRATS]: '{}', [LISTE]: AVANT[LISTE] }
    const nouveaux = { [CONFIG]: {}, [CONTRATS]: { AB1: { note: 'y'.repeat(300) } }, [LISTE]: { workspaces: [
      { id: 'ws_1', note: 'z'.repeat(400) }] } }
    const total = Object.entries(avant).reduce((n, [k, v]) => n + k.length + v.length, 0)
    const s = creerStockageDeTest(avant, total + 20)
    expect(restaurerTexte(fichier(nouveaux), s)).toEqual({ message: TEXTE_STOCKAGE_REFUSE, recharger: false })
    expect(Object.fromEntries(s.items)).toEqual(avant)
  })

  it('removes after a refused write the keys that did not exist before', () => {
    const s = refusantLEcriture({ [CONFIG]: AVANT[CONFIG] }, 4)
    expect(restaurerTexte(VALIDE, s).message).toBe(TEXTE_STOCKAGE_REFUSE)
    expect(Object.fromEntries(s.items)).toEqual({ [CONFIG]: AVANT[CONFIG] })
  })
})

// A file whose workspace list holds, in a new case, one value nested n levels deep, as a text:
// the parsed form of 40,000 levels is read by JSON.parse but written again by nothing.
function fichierImbrique(n: number): string {
  const liste = JSON.stringify({ counter: 1, workspaces: [{ id: 'ws_1', localData: { x: 0 } }] })
  return `{"format":"talvera-portable","version":1,"${LISTE}":${liste.replace('"x":0', `"x":${'['.repeat(n)}${']'.repeat(n)}`)}}`
}

describe('restore of values that cannot be stored', () => {
  it.each([
    ['a value nested 40,000 levels deep', fichierImbrique(40_000), TEXTE_TROP_PROFOND],
    ['a value nested 200,000 levels deep', fichierImbrique(200_000), TEXTE_TROP_PROFOND],
    ['a value nested 100 levels deep', fichierImbrique(100), TEXTE_TROP_PROFOND],
    ['contracts past the size the storage can hold', fichier({ ...NOUVEAUX, [CONTRATS]: { AB1: { data: { commentaire: 'x'.repeat(10_000_000) } } } }),
      TEXTE_TROP_VOLUMINEUX],
  ])('refuses %s with its reason, before any write', (_cas, texte, message) => {
    const s = creerStockageDeTest(AVANT)
    const setItem = vi.spyOn(s, 'setItem')
    const removeItem = vi.spyOn(s, 'removeItem')
    expect(restaurerTexte(texte, s)).toEqual({ message, recharger: false })
    expect(setItem).not.toHaveBeenCalled()
    expect(removeItem).not.toHaveBeenCalled()
    expect(Object.fromEntries(s.items)).toEqual(AVANT)
  })

  it('checks again when it writes a file it did not read', () => {
    const s = creerStockageDeTest(AVANT)
    const sauvegarde = new Map([[LISTE, { workspaces: [{ id: 'ws_1', localData: { x: JSON.parse('['.repeat(70) + ']'.repeat(70)) } }] }]]) as Parameters<typeof restaurerSauvegarde>[1]
    expect(restaurerSauvegarde(s, sauvegarde)).toEqual({ ok: false, message: TEXTE_TROP_PROFOND })
    expect(Object.fromEntries(s.items)).toEqual(AVANT)
  })

  it('accepts a file of ordinary depth and size', () => {
    expect(restaurerTexte(fichierImbrique(50), creerStockageDeTest(AVANT)).recharger).toBe(true)
  })
})

describe('export', () => {
  it('writes the format, the version and each stored key in file order, parsed, indented by two spaces', () => {
    const s = creerStockageDeTest({ [LISTE]: AVANT[LISTE], [CONFIG]: AVANT[CONFIG], solvik_theme: 'dark', solvik_calc_historique: '[]' })
    const resultat = construireSauvegarde(s)
    if (!resultat.ok) throw new Error(resultat.message)
    expect(resultat.valeur).toBe(
      JSON.stringify(
        { format: 'talvera-portable', version: 1, [CONFIG]: JSON.parse(AVANT[CONFIG]), [LISTE]: JSON.parse(AVANT[LISTE]) },
        null,
        2,
      ),
    )
    expect(resultat.valeur).toContain('\n  "format": "talvera-portable",\n  "version": 1,')
  })

  it('has no workspace-list member when no list is stored, and restoring it removes the stored list', () => {
    const resultat = construireSauvegarde(creerStockageDeTest({ [CONTRATS]: AVANT[CONTRATS] }))
    if (!resultat.ok) throw new Error(resultat.message)
    expect(Object.keys(JSON.parse(resultat.valeur))).toEqual(['format', 'version', CONTRATS])
    const ailleurs = creerStockageDeTest(AVANT)
    expect(restaurerTexte(resultat.valeur, ailleurs).recharger).toBe(true)
    expect(Object.fromEntries(ailleurs.items)).toEqual({ [CONTRATS]: AVANT[CONTRATS], solvik_theme: 'dark' })
  })

  it('gives back, once restored elsewhere, the same stored texts', () => {
    const depart = creerStockageDeTest({ ...textesDe(NOUVEAUX) })
    const resultat = construireSauvegarde(depart)
    if (!resultat.ok) throw new Error(resultat.message)
    const arrivee = creerStockageDeTest({})
    expect(restaurerTexte(resultat.valeur, arrivee).recharger).toBe(true)
    expect(arrivee.items).toEqual(depart.items)
  })

  it('takes the workspace list given from memory over the stored one, even unreadable', () => {
    const enMemoire = { counter: 5, activeId: 'ws_5', workspaces: [{ id: 'ws_5', localData: { commentaire: 'non écrit' } }] }
    const resultat = construireSauvegarde(creerStockageDeTest({ [CONFIG]: AVANT[CONFIG], [LISTE]: '{"counter":' }), enMemoire)
    if (!resultat.ok) throw new Error(resultat.message)
    expect(JSON.parse(resultat.valeur)).toEqual({
      format: 'talvera-portable', version: 1, [CONFIG]: JSON.parse(AVANT[CONFIG]), [LISTE]: enMemoire,
    })
  })

  it('stops with its message when a stored text does not parse', () => {
    const resultat = construireSauvegarde(creerStockageDeTest({ ...AVANT, [PREFERENCES]: '{"colonnes":' }))
    expect(resultat).toEqual({ ok: false, message: TEXTE_EXPORT_ILLISIBLE })
  })

  it.each([
    ['2024-12-31T23:30:00Z', 'talvera-sauvegarde-2024-12-31.json'],
    ['2025-01-01T00:00:00Z', 'talvera-sauvegarde-2025-01-01.json'],
    ['2026-03-05T12:00:00Z', 'talvera-sauvegarde-2026-03-05.json'],
  ])('names the file of %s in universal time', (instant, nom) => {
    expect(nomDeSauvegarde(new Date(instant))).toBe(nom)
  })
})
