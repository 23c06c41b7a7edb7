// The two file steps of an archive, kept apart so that tests can stand in for them:
//
//   offrirArchive(texte, nom)   offers the file for download (in the window, the host's save
//                               dialog asks where to write it)
//   lireFichier(fichier)        the text of a file the broker picked, or null when it cannot be read
//
// A download tells the page neither where the file went nor whether it was written: the archive
// is therefore checked by reading back the file the broker picks, before any dossier is removed.

const DELAI_LIBERATION_MS = 1000

export function offrirArchive(texte: string, nom: string): void {
  const url = URL.createObjectURL(new Blob([texte], { type: 'application/json' }))
  const lien = document.createElement('a')
  lien.href = url
  lien.download = nom
  lien.style.display = 'none'
  document.body.appendChild(lien)
  lien.click()
  lien.remove()
  setTimeout(() => URL.revokeObjectURL(url), DELAI_LIBERATION_MS)
}

export async function lireFichier(fichier: Blob): Promise<string | null> {
  try {
    return await fichier.text()
  } catch {
    return null
  }
}
