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
