// The two browser actions of the settings dialog, kept apart so that tests can stand in for them.
//
//   offrirFichier(texte, nom, type)   offers a text for download under a file name (in the window,
//                                      the host asks where to save it)
//   rechargerPage()                   reloads the page, so every store starts from what is stored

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

export function rechargerPage(): void {
  window.location.reload()
}
