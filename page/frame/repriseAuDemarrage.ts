import type { Coffre } from '../stores/coffreRestauration'
import type { StockageLocal } from './backup'
import { RESTAURATION_KEY, viderAuDemarrage, type Session } from './restaurationDemarrage'

// At start, before any store reads: an interrupted restore is finished or undone. Its code, with
// the backup code it uses, loads only when the marker is there: a start without it pays nothing.
//
// API (stable):
//   reprendreAuDemarrage(stockage, coffre, session)  what the broker is told about an interrupted
//                                    restore that was found and ended, or null

export async function reprendreAuDemarrage(
  stockage: StockageLocal,
  coffre: Coffre | null,
  session: Session | null,
): Promise<string | null> {
  let marque: string | null
  try {
    marque = stockage.getItem(RESTAURATION_KEY)
  } catch {
    return null
  }
  if (marque === null) {
    viderAuDemarrage(coffre, session)
    return null
  }
  const { MESSAGES_REPRISE, reprendreRestauration } = await import('./repriseRestauration')
  const issue = await reprendreRestauration(stockage, coffre, session)
  return issue === 'aucune' ? null : MESSAGES_REPRISE[issue]
}
