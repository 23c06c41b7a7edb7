import { dayOfInstant } from '../domain/days'
import { formatDateFR } from '../domain/formats'

// Rows of the dossiers list drawn at once: enough to pick from, few enough to draw within a frame
// at each keystroke.
export const LIGNES_AFFICHEES = 30

// How the dossiers list writes a stored instant: "dd/mm/yyyy HH:MM" in local time, "" when the
// text is no instant.
export function dateHeure(iso: string): string {
  const date = new Date(iso)
  const jour = dayOfInstant(date)
  if (iso === '' || jour === null) return ''
  const heure = `${String(date.getHours()).padStart(2, '0')}:${String(date.getMinutes()).padStart(2, '0')}`
  return `${formatDateFR(jour)} ${heure}`
}

// "1 dossier", "2 dossiers".
export function nDossiers(n: number): string {
  return `${n} dossier${n > 1 ? 's' : ''}`
}

// The archive's check, in agreement with the number of its dossiers: "son dossier ne soit retiré",
// "ses 3 dossiers ne soient retirés".
export function avantRetrait(n: number): string {
  return n > 1 ? `avant que ses ${n} dossiers ne soient retirés de ce poste.` : 'avant que son dossier ne soit retiré de ce poste.'
}

// The deletion question's word on the open tabs, for a deletion of `n` dossiers.
export function ongletsFermes(n: number): string {
  return n > 1 ? 'Les onglets ouverts de ces dossiers seront fermés.' : "L'onglet ouvert de ce dossier sera fermé."
}
