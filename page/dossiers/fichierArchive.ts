import { offrirFichier } from '../ui/telechargement'

// The two file steps of an archive, kept apart so that tests can stand in for them:
//
//   offrirArchive(texte, nom)   offers the file for download (in the window, the host's save
//                               dialog asks where to write it)
//   lireFichier(fichier)        the text of a file the broker picked, or null when it cannot be read
//
// A download tells the page neither where the file went nor whether it was written: the archive
// is therefore checked by reading back the file the broker picks, before any dossier is removed.

export function offrirArchive(texte: string, nom: string): void {
  offrirFichier(texte, nom, 'application/json')
}

export async function lireFichier(fichier: Blob): Promise<string | null> {
  try {
    return await fichier.text()
  } catch {
    return null
  }
}
