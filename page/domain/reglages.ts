// The five rule settings: their valid ranges and defaults, and how a stored or typed value reads as
// one of them. The configuration store and the settings dialog both read this table. Pure.
//
// API (stable):
//   CleReglage                 'auto' | 'moto' | 'interruption' | 'reliquat' | 'hamon'
//   REGLAGES                   per setting { min, max, defaut }
//   lireReglage(value, cle)    the setting read from a stored or typed value
//   reglagesParDefaut()        every setting at its default

export type CleReglage = 'auto' | 'moto' | 'interruption' | 'reliquat' | 'hamon'

export interface BornesReglage {
  min: number
  max: number
  defaut: number
}

export const REGLAGES: Readonly<Record<CleReglage, Readonly<BornesReglage>>> = {
  // look-back window of a car history, in months
  auto: { min: 1, max: 120, defaut: 36 },
  // look-back window in moto mode, in months
  moto: { min: 1, max: 120, defaut: 24 },
  // final interruption that loses the bonus, in months
  interruption: { min: 1, max: 120, defaut: 24 },
  // remainder of days that counts as one more month
  reliquat: { min: 1, max: 30, defaut: 15 },
  // days added to a sending date under the Hamon law
  hamon: { min: 1, max: 180, defaut: 33 },
}

function textOf(value: unknown): string {
  try {
    return String(value)
  } catch {
    return ''
  }
}

// Read as a base-10 integer from the start of its text (36.9 reads as 36, "48" as 48); no leading
// digit, or a value out of range, gives the default rather than the nearest bound.
export function lireReglage(value: unknown, cle: CleReglage): number {
  const { min, max, defaut } = REGLAGES[cle]
  const n = Number.parseInt(textOf(value), 10)
  return Number.isNaN(n) || n < min || n > max ? defaut : n
}

export function reglagesParDefaut(): Record<CleReglage, number> {
  return {
    auto: REGLAGES.auto.defaut,
    moto: REGLAGES.moto.defaut,
    interruption: REGLAGES.interruption.defaut,
    reliquat: REGLAGES.reliquat.defaut,
    hamon: REGLAGES.hamon.defaut,
  }
}
