// Offers a text for download under a file name, through an object link (in the window, the host
// asks where to save it). The link's address is let go a moment later, once the download has it.

const DELAI_LIBERATION_MS = 1000

export function offrirFichier(texte: string, nom: string, type: string): void {
  const url = URL.createObjectURL(new Blob([texte], { type }))
  const lien = document.createElement('a')
  lien.href = url
  lien.download = nom
  lien.style.display = 'none'
  document.body.appendChild(lien)
  lien.click()
  lien.remove()
  setTimeout(() => URL.revokeObjectURL(url), DELAI_LIBERATION_MS)
}
