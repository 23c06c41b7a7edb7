import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { Coffre } from '../stores/coffreRestauration'
import { creerStockageDeTest, type StockageDeTest } from '../test/stockageDeTest'
import { lireSauvegarde, type Sauvegarde } from './backup'
import { reprendreRestauration, restaurerAvecReprise, RESTAURATION_KEY, type IssueReprise, type Session } from './repriseRestauration'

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

// What the disk holds: local storage's texts and the coffre's.
interface Disque {
  items: Record<string, string>
  coffre: string | null
}

// A storage and a coffre over a disk's content that note every write, in order.
function enregistreurs(depart: Disque) {
  const operations: Operation[] = []
  const stockage = creerStockageDeTest(depart.items)
  const { setItem, removeItem } = stockage
  stockage.setItem = (cle, texte) => {
    setItem(cle, texte)
    operations.push({ quoi: 'set', cle, texte })
  }
  stockage.removeItem = (cle) => {
    removeItem(cle)
    operations.push({ quoi: 'remove', cle })
  }
  let garde = depart.coffre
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

// A session storage (kept by a reload, not by a new start of the program).
function session(): Session {
  return creerStockageDeTest()
}

// What a kill after the first n writes leaves on disk: the coffre reaches the disk at once, local
// storage only its first m writes (the engine writes it later, in order).
function disquesApresUnArret(depart: Disque, operations: readonly Operation[], n: number): Disque[] {
  const avant = operations.slice(0, n)
  let coffre = depart.coffre
  for (const op of avant) if (op.quoi === 'coffre') coffre = op.texte
  const ecritures = avant.filter((op) => op.quoi !== 'coffre')
  return Array.from({ length: ecritures.length + 1 }, (_, m) => {
    const items = new Map(Object.entries(depart.items))
    for (const op of ecritures.slice(0, m)) {
      if (op.quoi === 'set') items.set(op.cle, op.texte as string)
      else if (op.quoi === 'remove') items.delete(op.cle)
    }
    return { items: Object.fromEntries(items), coffre }
  })
}

// Every disk a kill can leave while these writes are made.
function tousLesArrets(depart: Disque, operations: readonly Operation[]): Disque[] {
  const disques: Disque[] = []
  for (let n = 0; n <= operations.length; n++) disques.push(...disquesApresUnArret(depart, operations, n))
  return disques
}

// A start of the program on a disk: what it says and the writes it makes.
async function demarrer(disque: Disque) {
  const { operations, stockage, coffre } = enregistreurs(disque)
  const issue = await reprendreRestauration(stockage, coffre, session())
  await Promise.resolve()
  return { issue, operations, items: Object.fromEntries(stockage.items) }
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
  it('ends at the next start, or the one after a kill during it, on all of before or all of the file, and says which', async () => {
    // The restore, then the start of the page reloaded after it (same session).
    const page = enregistreurs({ items: AVANT, coffre: null })
    const meme = session()
    expect(await restaurerAvecReprise(page.stockage, page.coffre, sauvegarde(), meme)).toEqual({ ok: true, valeur: null })
    expect(await reprendreRestauration(page.stockage, page.coffre, meme)).toBe('aucune')
    const apres = contenu(page.stockage)
    expect(apres[RESTAURATION_KEY]).toBeUndefined()
    expect(apres[CLE('AB2')]).toBeUndefined()

    const issues = new Set<IssueReprise>()
    const verifier = (issue: IssueReprise, items: Record<string, string>, ou: string) => {
      issues.add(issue)
      expect([AVANT, apres], ou).toContainEqual(items)
      if (issue === 'terminee') expect(items, ou).toEqual(apres)
      if (issue === 'annulee' || issue === 'retablie') expect(items, ou).toEqual(AVANT)
      expect(['aucune', 'annulee', 'terminee', 'retablie'], ou).toContain(issue)
    }
    const premiers = tousLesArrets({ items: AVANT, coffre: null }, page.operations)
    for (const [i, disque] of premiers.entries()) {
      const premier = await demarrer(disque)
      verifier(premier.issue, premier.items, `kill ${i}`)
      // Killed again during that start: the next one ends the same way.
      for (const [j, encore] of tousLesArrets(disque, premier.operations).entries()) {
        const second = await demarrer(encore)
        verifier(second.issue, second.items, `kill ${i}, then ${j} during the start`)
        expect(second.items).toEqual(premier.items)
      }
    }
    expect([...issues].sort()).toEqual(['annulee', 'aucune', 'terminee'])
  })

  it('puts back what was stored when the storage refuses to finish at the next start', async () => {
    const { operations, stockage, coffre } = enregistreurs({ items: AVANT, coffre: null })
    await restaurerAvecReprise(stockage, coffre, sauvegarde(), session())
    const milieu = operations.findIndex((op) => op.quoi === 'remove' && op.cle === CLE('AB3'))
    const disques = disquesApresUnArret({ items: AVANT, coffre: null }, operations, milieu + 1)
    const arret = enregistreurs(disques[disques.length - 1])
    arret.stockage.refuserCle = (cle) => cle === CONTRATS
    expect(await reprendreRestauration(arret.stockage, arret.coffre, session())).toBe('retablie')
    expect(contenu(arret.stockage)).toEqual(AVANT)
  })

  it('changes nothing and keeps no marker when the coffre cannot keep the copy', async () => {
    const stockage = creerStockageDeTest(AVANT)
    const coffre: Coffre = { deposer: async () => Promise.reject(new Error('plein')), lire: async () => null, vider: async () => {} }
    expect(await restaurerAvecReprise(stockage, coffre, sauvegarde(), session())).toMatchObject({ ok: false })
    expect(contenu(stockage)).toEqual(AVANT)
  })
})
