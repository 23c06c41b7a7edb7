import { describe, expect, it } from 'vitest'
import type { Coffre } from '../stores/coffreRestauration'
import { creerStockageDeTest } from '../test/stockageDeTest'
import { MESSAGES_REPRISE } from './repriseRestauration'
import { reprendreAuDemarrage } from './repriseAuDemarrage'
import { RESTAURATION_ECRITE_KEY, RESTAURATION_KEY, type Session } from './restaurationDemarrage'

// The start reads the restore's marker before it loads the recovery: without a marker it only
// empties the coffre (on a start of the program, not on the reload after a restore).

function coffreNote(texte: string | null): Coffre & { vide: boolean } {
  const coffre = {
    vide: false,
    deposer: async () => {},
    lire: async () => texte,
    vider: async () => {
      coffre.vide = true
    },
  }
  return coffre
}

// The page's session storage.
function session(items: Record<string, string> = {}): Session {
  return creerStockageDeTest(items)
}

describe('reprendreAuDemarrage', () => {
  const cas: { nom: string; marque: string | null; session: Session; message: string | null; vide: boolean }[] = [
    { nom: 'no marker, start of the program', marque: null, session: session(), message: null, vide: true },
    { nom: 'no marker, reload after a restore', marque: null, session: session({ [RESTAURATION_ECRITE_KEY]: '1' }), message: null, vide: false },
    { nom: 'marker "debut"', marque: '{"etat":"debut"}', session: session(), message: MESSAGES_REPRISE.annulee, vide: false },
    { nom: 'marker "prete", coffre gone', marque: '{"etat":"prete"}', session: session(), message: MESSAGES_REPRISE.perdue, vide: false },
  ]
  for (const c of cas) {
    it(c.nom, async () => {
      const stockage = creerStockageDeTest(c.marque === null ? {} : { [RESTAURATION_KEY]: c.marque })
      const coffre = coffreNote(null)
      expect(await reprendreAuDemarrage(stockage, coffre, c.session)).toBe(c.message)
      await Promise.resolve()
      expect(coffre.vide).toBe(c.vide)
      expect(stockage.getItem(RESTAURATION_KEY)).toBeNull()
    })
  }

  it('a storage that cannot be read is no restore under way', async () => {
    const stockage = creerStockageDeTest({ [RESTAURATION_KEY]: '{"etat":"debut"}' })
    stockage.refuserLectures = true
    expect(await reprendreAuDemarrage(stockage, coffreNote(null), session())).toBeNull()
  })
})
