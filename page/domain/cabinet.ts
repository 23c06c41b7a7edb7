// The brokerage that draws up the printed sheet: its name, ORIAS number, address and telephone, kept
// in the configuration's module `talvera` as `cabinet`. Pure; stored values are read here once:
// members that are not text read as empty, every text is trimmed and cut to a bounded length.
//
// API (stable):
//   CHAMPS_CABINET               the four fields in display order, with their labels and sizes
//   lireCabinet(stored)          a well-formed Cabinet from whatever is stored
//   cabinetRenseigne(cabinet)    true when one field at least is filled

import { estObjet } from './lecture'

export interface Cabinet {
  nom: string
  orias: string
  adresse: string
  telephone: string
}

export const CHAMPS_CABINET: readonly { cle: keyof Cabinet; label: string; max: number; placeholder: string }[] = [
  { cle: 'nom', label: 'Nom du cabinet', max: 120, placeholder: 'Cabinet Dupont Assurances' },
  { cle: 'orias', label: 'N° ORIAS', max: 20, placeholder: '12 345 678' },
  { cle: 'adresse', label: 'Adresse', max: 300, placeholder: '12 rue de la Paix, 75002 Paris' },
  { cle: 'telephone', label: 'Téléphone', max: 30, placeholder: '01 23 45 67 89' },
]

function texte(v: unknown, max: number): string {
  return typeof v === 'string' ? v.trim().slice(0, max) : ''
}

export function lireCabinet(stored: unknown): Cabinet {
  const o = estObjet(stored) ? stored : {}
  const cabinet = { nom: '', orias: '', adresse: '', telephone: '' }
  for (const c of CHAMPS_CABINET) cabinet[c.cle] = texte(o[c.cle], c.max)
  return cabinet
}

export function cabinetRenseigne(c: Cabinet): boolean {
  return CHAMPS_CABINET.some((champ) => c[champ.cle] !== '')
}
