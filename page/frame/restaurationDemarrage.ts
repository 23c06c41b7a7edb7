import type { Coffre } from '../stores/coffreRestauration'

// What a start needs of an interrupted restore (repriseRestauration.ts) before any store reads:
// the marker's key, the note in the session storage that tells the reload after a restore from a
// start of the program, and the emptying of the coffre at such a start. The recovery itself, with
// the backup code it uses, loads only when the marker is there (repriseAuDemarrage.ts).
//
// API (stable):
//   RESTAURATION_KEY, RESTAURATION_ECRITE_KEY, Session, IssueReprise
//   sessionDeLaPage()                the page's session storage, or null
//   viderAuDemarrage(coffre, session)  empties the coffre, without waiting, unless this start is
//                                    the reload after a restore

export type Session = Pick<Storage, 'getItem' | 'setItem'>

export type IssueReprise = 'aucune' | 'annulee' | 'terminee' | 'retablie' | 'echec' | 'perdue'

export const RESTAURATION_KEY = 'talvera_portable_restauration_v1'

// Set in the session storage by a page that wrote a restore (the reload after it keeps it).
export const RESTAURATION_ECRITE_KEY = 'talvera_portable_restauration_ecrite'

export function sessionDeLaPage(): Session | null {
  try {
    return globalThis.sessionStorage ?? null
  } catch {
    return null
  }
}

async function viderSansEchec(coffre: Coffre): Promise<void> {
  try {
    await coffre.vider()
  } catch (err) {
    console.error('[antecedents] restore: the working copy could not be removed:', err)
  }
}

export function viderAuDemarrage(coffre: Coffre | null, session: Session | null): void {
  if (coffre && session?.getItem(RESTAURATION_ECRITE_KEY) !== '1') void viderSansEchec(coffre)
}
