import { texteCherche, type ResumeDossier } from './resumeDossier'

// The search of the dossiers list: every word typed must appear in one of the searched fields
// (reference, plates, names, comment), in any case and without regard to accents; a plate is
// found with or without its dashes. The order of the list is kept.
//
// API (stable):
//   motsRecherches(requete)            the words of a query, as compared
//   filtrerDossiers(resumes, requete)  the summaries that hold every word; all of them for no word

export function motsRecherches(requete: string): string[] {
  return texteCherche(requete)
    .split(' ')
    .filter((mot) => mot !== '')
}

// A word as typed, and without its dashes and dots when it has some (a plate typed "ab-123").
function formesDuMot(mot: string): string[] {
  const sansTirets = mot.replace(/[-.]/g, '')
  return sansTirets !== '' && sansTirets !== mot ? [mot, sansTirets] : [mot]
}

export function filtrerDossiers(resumes: readonly ResumeDossier[], requete: string): ResumeDossier[] {
  const mots = motsRecherches(requete).map(formesDuMot)
  if (mots.length === 0) return [...resumes]
  return resumes.filter((r) => mots.every((formes) => formes.some((forme) => r.cherche.includes(forme))))
}
