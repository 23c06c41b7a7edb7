import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { Coffre } from '../stores/coffreRestauration'
import { creerStockageDeTest, type StockageDeTest } from '../test/stockageDeTest'
import { lireSauvegarde, type Sauvegarde } from './backup'
import { reprendreRestauration, restaurerAvecReprise, RESTAURATION_KEY, type IssueReprise } from './repriseRestauration'

// A restore killed at any point: the engine keeps some first part of the writes (local storage and
// the coffre, in the order they were made). Whatever that part, the next start ends on exactly the
// data of before or exactly that of the file, and says which when a restore was under way.

const CONFIG = 'talvera_portable_config_v1'
const CONTRATS = 'talvera_portable_contrats_v1'
const LISTE = 'solvik_ws_local'
const CLE = (ref: string) => `talvera_portable_contrat_v2:${ref}`
const record = (ref: string, note: string) => JSON.stringify({ user_id: 'local', ref, data: { note }, version: 1, updated_at: 't' })

const AVANT: Record<string, string> = {
  [CONFIG]: '{"talvera":{"hamon":{"jours":40}}}',
  [LISTE]: '{"counter":1,"activeId":"ws_1","workspaces":[{"id":"ws_1","ref":"AB1"}]}',
  ...Object.fromEntries(['AB1', 'AB2', 'AB3', 'AB4'].map((r) => [CLE(r), record(r, 'avant')])),
  solvik_theme: 'dark',
}
const FICHIER = JSON.stringify({
  format: 'talvera-portable',
  version: 1,
  [CONFIG]: { talvera: {} },
  [CONTRATS]: { ZZ9: JSON.parse(record('ZZ9', 'fichier')), AB1: JSON.parse(record('AB1', 'fichier')) },
  [LISTE]: { counter: 2, activeId: 'ws_2', workspaces: [{ id: 'ws_2', ref: 'ZZ9' }] },
})

type Operation = { quoi: 'set' | 'remove'; cle: string; texte?: string } | { quoi: 'coffre'; texte: string | null }

// A storage and a coffre that note every write, in order.
function enregistreurs(depart: Record<string, string>) {
  const operations: Operation[] = []
  const stockage = creerStockageDeTest(depart)
  const { setItem, removeItem } = stockage
  stockage.setItem = (cle, texte) => {
    setItem(cle, texte)
    operations.push({ quoi: 'set', cle, texte })
  }
  stockage.removeItem = (cle) => {
    removeItem(cle)
    operations.push({ quoi: 'remove', cle })
  }
  let garde: string | null = null
  const coffre: Coffre = {
    deposer: async (texte) => {
      garde = texte
      operations.push({ quoi: 'coffre', texte })
    },
    lire: async () => garde,
    vider: async () => {
      garde = null
      operations.push({ quoi: 'coffre', texte: null })
    },
  }
  return { operations, stockage, coffre }
}

// What a kill after the first n writes leaves on disk.
function apresUnArret(depart: Record<string, string>, operations: readonly Operation[], n: number) {
  const stockage = creerStockageDeTest(depart)
  let garde: string | null = null
  for (const op of operations.slice(0, n)) {
    if (op.quoi === 'coffre') garde = op.texte
    else if (op.quoi === 'set') stockage.setItem(op.cle, op.texte as string)
    else stockage.removeItem(op.cle)
  }
  const coffre: Coffre = {
    deposer: async (t) => void (garde = t),
    lire: async () => garde,
    vider: async () => void (garde = null),
  }
  return { stockage, coffre, coffreVide: () => garde === null }
}

function sauvegarde(): Sauvegarde {
  const lu = lireSauvegarde(FICHIER)
  if (!lu.ok) throw new Error(lu.message)
  return lu.valeur
}

const contenu = (s: StockageDeTest) => Object.fromEntries(s.items)

beforeEach(() => vi.spyOn(console, 'error').mockImplementation(() => {}))
afterEach(() => vi.restoreAllMocks())

describe('a restore killed at any point', () => {
  it('ends at the next start on all of before or all of the file, and says which', async () => {
    const { operations, stockage, coffre } = enregistreurs(AVANT)
    expect(await restaurerAvecReprise(stockage, coffre, sauvegarde())).toEqual({ ok: true, valeur: null })
    const apres = contenu(stockage)
    expect(apres[RESTAURATION_KEY]).toBeUndefined()
    expect(apres[CLE('AB2')]).toBeUndefined()

    const issues = new Set<IssueReprise>()
    for (let n = 0; n <= operations.length; n++) {
      const arret = apresUnArret(AVANT, operations, n)
      const marque = arret.stockage.items.has(RESTAURATION_KEY)
      const issue = await reprendreRestauration(arret.stockage, arret.coffre)
      issues.add(issue)
      const fin = contenu(arret.stockage)
      expect([AVANT, apres], `killed after ${n} of ${operations.length} writes`).toContainEqual(fin)
      expect(issue, `killed after ${n} writes`).toBe(
        !marque ? 'aucune' : fin[CONFIG] === AVANT[CONFIG] ? 'annulee' : 'terminee',
      )
      if (marque) expect(arret.coffreVide()).toBe(true)
    }
    expect([...issues].sort()).toEqual(['annulee', 'aucune', 'terminee'])
  })

  it('puts back what was stored when the storage refuses to finish at the next start', async () => {
    const { operations, stockage, coffre } = enregistreurs(AVANT)
    await restaurerAvecReprise(stockage, coffre, sauvegarde())
    const milieu = operations.findIndex((op) => op.quoi === 'remove' && op.cle === CLE('AB3'))
    const arret = apresUnArret(AVANT, operations, milieu + 1)
    const ecrire = arret.stockage.setItem
    arret.stockage.setItem = (cle, texte) => {
      if (cle === CONTRATS) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError')
      ecrire(cle, texte)
    }
    expect(await reprendreRestauration(arret.stockage, arret.coffre)).toBe('retablie')
    expect(contenu(arret.stockage)).toEqual(AVANT)
  })

  it('changes nothing and keeps no marker when the coffre cannot keep the copy', async () => {
    const stockage = creerStockageDeTest(AVANT)
    const coffre: Coffre = { deposer: async () => Promise.reject(new Error('plein')), lire: async () => null, vider: async () => {} }
    expect(await restaurerAvecReprise(stockage, coffre, sauvegarde())).toMatchObject({ ok: false })
    expect(contenu(stockage)).toEqual(AVANT)
  })
})
