import { CONTRATS_KEY } from '../stores/contrats'
import { FORMAT_SAUVEGARDE, VERSION_SAUVEGARDE } from '../stores/formatSauvegarde'
import type { ResumeDossier } from '../workspace/resumeDossier'

// The archive of some dossiers: a backup file ("talvera-portable" version 1) that holds only
// those dossiers, under the contracts key, and no setting, so that the restore of the settings
// dialog reads it and its merge adds them back. Pure over the texts it is given.
//
// API (stable):
//   MOIS_ARCHIVE_DEFAUT                  dossiers not changed for this many months are proposed
//   nomDArchive(date)                    "talvera-archive-YYYY-MM-DD.json", the date in universal time
//   dossiersNonModifiesDepuis(resumes, mois, maintenant)
//                                        the references of the dossiers last changed before that
//                                        many months ago (damaged ones, with no date, are not)
//   construireArchive(textes)            the file text for these dossiers (ref -> stored text); a
//                                        stored text that does not parse is kept as a text
//   relectureConforme(relu, ecrit)       whether the file read back is the one written

export const MOIS_ARCHIVE_DEFAUT = 24

function deuxChiffres(n: number): string {
  return String(n).padStart(2, '0')
}

export function nomDArchive(date: Date): string {
  const jour = `${date.getUTCFullYear()}-${deuxChiffres(date.getUTCMonth() + 1)}-${deuxChiffres(date.getUTCDate())}`
  return `talvera-archive-${jour}.json`
}

// The instant that many months before `maintenant`, the day of month clamped to the month's end.
function moisAvant(maintenant: Date, mois: number): Date {
  const seuil = new Date(maintenant.getTime())
  const jour = seuil.getUTCDate()
  seuil.setUTCDate(1)
  seuil.setUTCMonth(seuil.getUTCMonth() - mois)
  const dernierJour = new Date(Date.UTC(seuil.getUTCFullYear(), seuil.getUTCMonth() + 1, 0)).getUTCDate()
  seuil.setUTCDate(Math.min(jour, dernierJour))
  return seuil
}

export function dossiersNonModifiesDepuis(
  resumes: readonly ResumeDossier[],
  mois: number,
  maintenant: Date,
): string[] {
  const seuil = moisAvant(maintenant, mois).getTime()
  return resumes
    .filter((r) => {
      const modifie = Date.parse(r.modifieLe)
      return !r.abime && Number.isFinite(modifie) && modifie < seuil
    })
    .map((r) => r.ref)
}

function valeurArchivee(texte: string): unknown {
  try {
    return JSON.parse(texte) as unknown
  } catch {
    return texte
  }
}

export function construireArchive(textes: ReadonlyMap<string, string>): string {
  // Built from entries: a reference such as "__PROTO__" stays a member of its own.
  const contrats = Object.fromEntries([...textes].map(([ref, texte]) => [ref, valeurArchivee(texte)]))
  const fichier = { format: FORMAT_SAUVEGARDE, version: VERSION_SAUVEGARDE, [CONTRATS_KEY]: contrats }
  return JSON.stringify(fichier, null, 2)
}

export function relectureConforme(relu: string | null, ecrit: string): boolean {
  return relu === ecrit
}
