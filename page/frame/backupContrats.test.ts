import { describe, expect, it, vi } from 'vitest'
import { construireSauvegarde, lireSauvegarde, restaurerSauvegarde, TEXTE_EXPORT_ILLISIBLE, TEXTE_STOCKAGE_REFUSE } from './backup'
import { migrerContrats } from '../stores/contratsMigration'
import { creerStockageDeTest } from '../test/stockageDeTest'

// The backup with the dossiers stored one per key: the file is the one the single contracts key
// gave, and a restore lands, after the next start, on exactly the file's dossiers.

const CONTRATS = 'talvera_portable_contrats_v1'
const CONFIG = 'talvera_portable_config_v1'
const CLE = (ref: string) => `talvera_portable_contrat_v2:${ref}`

const record = (ref: string, commentaire: string) => ({ user_id: 'local', ref, data: { commentaire }, version: 1, updated_at: 't' })
const ICI = { AB1: record('AB1', 'ici'), CD2: record('CD2', 'ici') }
const FICHIER = { ZZ9: record('ZZ9', 'restauré'), AB1: record('AB1', 'restauré') }

const parDossier = (contrats: Record<string, unknown>) =>
  Object.fromEntries(Object.entries(contrats).map(([ref, r]) => [CLE(ref), JSON.stringify(r)]))

function exporter(stockage: Storage): string {
  const resultat = construireSauvegarde(stockage)
  if (!resultat.ok) throw new Error(resultat.message)
  return resultat.valeur
}

function restaurer(stockage: Storage, contrats: object): string | null {
  const lu = lireSauvegarde(JSON.stringify({ format: 'talvera-portable', version: 1, [CONFIG]: {}, [CONTRATS]: contrats }))
  if (!lu.ok) throw new Error(lu.message)
  const ecrit = restaurerSauvegarde(stockage, lu.valeur)
  return ecrit.ok ? null : ecrit.message
}

describe('backup of dossiers stored one per key', () => {
  vi.spyOn(console, 'error').mockImplementation(() => {})

  it('writes the file that the single key gave, a newer dossier key over its old copy', () => {
    const unSeul = creerStockageDeTest({ [CONTRATS]: JSON.stringify({ ...ICI, EF3: record('EF3', 'ici') }) })
    const parCle = creerStockageDeTest({ ...parDossier(ICI), [CONTRATS]: JSON.stringify({ EF3: record('EF3', 'ici') }) })
    const melange = creerStockageDeTest({ ...parDossier(ICI), [CONTRATS]: JSON.stringify({ AB1: record('AB1', 'ancien'), EF3: record('EF3', 'ici') }) })
    const attendu = exporter(unSeul)
    expect(JSON.parse(attendu)[CONTRATS]).toEqual({ ...ICI, EF3: record('EF3', 'ici') })
    expect(JSON.parse(exporter(parCle))).toEqual(JSON.parse(attendu))
    expect(JSON.parse(exporter(melange))).toEqual(JSON.parse(attendu))
    expect(Object.keys(JSON.parse(exporter(creerStockageDeTest(parDossier(ICI)))))).toEqual(['format', 'version', CONTRATS])
  })

  it('stops the export when a dossier key does not parse', () => {
    const stockage = creerStockageDeTest({ ...parDossier(ICI), [CLE('CD2')]: '{"ref":' })
    expect(construireSauvegarde(stockage)).toEqual({ ok: false, message: TEXTE_EXPORT_ILLISIBLE })
  })

  it('restores exactly the file’s dossiers once the next start has moved them', () => {
    const stockage = creerStockageDeTest({ ...parDossier(ICI), solvik_theme: 'dark' })
    expect(restaurer(stockage, FICHIER)).toBeNull()
    expect(stockage.items.has(CLE('CD2'))).toBe(false)
    expect(JSON.parse(stockage.items.get(CONTRATS)!)).toEqual(FICHIER)
    migrerContrats(stockage)
    expect(Object.fromEntries(stockage.items)).toEqual({ [CONFIG]: '{}', ...parDossier(FICHIER), solvik_theme: 'dark' })
    expect(JSON.parse(exporter(stockage))[CONTRATS]).toEqual(FICHIER)
  })

  it('restores over as many dossiers as the storage has room for: the two copies are never stored together', () => {
    const beaucoup = (commentaire: string) => Object.fromEntries(Array.from({ length: 50 }, (_, i) =>
      [`AB${100 + i}`, record(`AB${100 + i}`, commentaire + 'x'.repeat(200))]))
    const avant = parDossier(beaucoup('ici'))
    const stockage = creerStockageDeTest(avant)
    stockage.quota = Object.entries(avant).reduce((n, [k, v]) => n + k.length + v.length, 200)
    expect(restaurer(stockage, beaucoup('là'))).toBeNull()
    migrerContrats(stockage)
    expect(JSON.parse(exporter(stockage))[CONTRATS]).toEqual(beaucoup('là'))
  })

  it.each([
    ['a refused write of the contracts', false],
    ['a storage without room for the file', true],
  ])('leaves every dossier as it was after %s', (_cas, plein) => {
    const avant = { ...parDossier(ICI), [CONFIG]: '{"talvera":{}}' }
    const stockage = creerStockageDeTest(avant)
    if (plein) stockage.quota = Object.entries(avant).reduce((n, [k, v]) => n + k.length + v.length, 20)
    const ecrire = stockage.setItem
    if (!plein) {
      vi.spyOn(stockage, 'setItem').mockImplementation((k, v) => {
        if (k === CONTRATS) throw new DOMException('plein', 'QuotaExceededError')
        ecrire(k, v)
      })
    }
    const grand = { ...FICHIER, GH4: record('GH4', 'x'.repeat(2000)) }
    expect(restaurer(stockage, plein ? grand : FICHIER)).toBe(TEXTE_STOCKAGE_REFUSE)
    expect(Object.fromEntries(stockage.items)).toEqual(avant)
  })
})
