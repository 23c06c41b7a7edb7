// Whether what the page stores reaches the disk.
//
// The web view keeps local storage in memory and writes it to its database on a delay of its
// own: WebKitGTK commits its pending writes 500 ms after the first of them. A write the disk then
// refuses (full, read-only) is not reported to the page, whose reads may keep giving the new value
// until the next start. So a write counts as stored only once that delay is over, the value reads
// back as written, and the host finds the profile folder writable with room (the host's
// "stockage" service, installed by the frame). Outside the host nothing of this can be known or
// waited for: every write counts as stored, as before.
//
// API (stable):
//   installerVerificationDisque(v)   the host's check, or null to remove it
//   confirmerSurDisque(relire)       after the engine's delay, whether the writes just made reached
//                                    the disk; `relire` says whether they read back as written
//   verifierDisque()                 the host's check alone (at start)
//   lireEtatDisque(valeur)           the host's answer, read at the door

export type CauseDisque = 'plein' | 'lecture-seule' | 'inaccessible' | 'relecture'

export interface EtatDisque {
  atteint: boolean
  // Why the storage does not reach the disk; null when it does.
  cause: CauseDisque | null
}

export type VerificationDisque = () => Promise<unknown>

// The engine's commit delay, and a margin for the message to reach its storage process.
export const DELAI_ECRITURE_DISQUE_MS = 650
// A check the host does not answer in this time counts as failed.
export const DELAI_VERIFICATION_MS = 5000

export const DISQUE_ATTEINT: EtatDisque = Object.freeze({ atteint: true, cause: null })

const CAUSES_HOTE: readonly CauseDisque[] = ['plein', 'lecture-seule', 'inaccessible']

let verification: VerificationDisque | null = null

export function installerVerificationDisque(v: VerificationDisque | null): void {
  verification = v
}

export function verificationInstallee(): boolean {
  return verification !== null
}

export function lireEtatDisque(valeur: unknown): EtatDisque {
  if (typeof valeur !== 'object' || valeur === null) return { atteint: false, cause: 'inaccessible' }
  const { atteint, cause } = valeur as { atteint?: unknown; cause?: unknown }
  if (atteint === true) return DISQUE_ATTEINT
  const connue = CAUSES_HOTE.find((c) => c === cause)
  return { atteint: false, cause: connue ?? 'inaccessible' }
}

const pause = (ms: number) => new Promise<void>((r) => setTimeout(r, ms))

export async function verifierDisque(): Promise<EtatDisque> {
  const v = verification
  if (!v) return DISQUE_ATTEINT
  let limite: ReturnType<typeof setTimeout> | null = null
  const delai = new Promise<unknown>((r) => {
    limite = setTimeout(() => r(null), DELAI_VERIFICATION_MS)
  })
  try {
    return lireEtatDisque(await Promise.race([v(), delai]))
  } catch {
    return { atteint: false, cause: 'inaccessible' }
  } finally {
    if (limite !== null) clearTimeout(limite)
  }
}

export async function confirmerSurDisque(relire: () => boolean | Promise<boolean>): Promise<EtatDisque> {
  if (!verification) return DISQUE_ATTEINT
  await pause(DELAI_ECRITURE_DISQUE_MS)
  const hote = await verifierDisque()
  if (!hote.atteint) return hote
  let relu = false
  try {
    relu = await relire()
  } catch {
    relu = false
  }
  return relu ? DISQUE_ATTEINT : { atteint: false, cause: 'relecture' }
}
