// The two browser actions of the settings dialog, kept apart so that tests can stand in for them.
//
//   offrirFichier(texte, nom, type)   offers a text for download under a file name (in the window,
//                                      the host asks where to save it)
//   rechargerPage()                   reloads the page, so every store starts from what is stored

export { offrirFichier } from '../ui/telechargement'

export function rechargerPage(): void {
  window.location.reload()
}
