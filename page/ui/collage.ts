// Pasting into a short text field. Text copied from a certificate or a mail often carries spaces
// ("1 / 6 / 2024"); the browser would cut it at the field's length limit and so make another value
// of it ("1 / 6 / 20"). Here the spaces are dropped first, and the text goes in whole: a text that
// still does not fit is for the field to refuse, never to cut.
//
// API (stable):
//   LONGUEUR_MAX_DATE                        the length limit of a date field (dd/mm/yyyy)
//   texteApresCollage(valeur, debut, fin, colle)  the field's text once the paste replaced debut..fin
//   collerSansEspaces(evenement)             the paste handler: true when the result fits the field

export const LONGUEUR_MAX_DATE = 10

export function texteApresCollage(valeur: string, debut: number, fin: number, colle: string): string {
  return valeur.slice(0, debut) + colle.replace(/\s+/g, '') + valeur.slice(fin)
}

// For a field's "paste" event. The field's text becomes the pasted text without its spaces, in
// place of the selection, and the field hears an "input" event as for any edit. False when the
// text is longer than the field's limit: the caller shows it refused.
export function collerSansEspaces(evenement: ClipboardEvent): boolean {
  const champ = evenement.target
  const colle = evenement.clipboardData?.getData('text/plain')
  if (!(champ instanceof HTMLInputElement) || colle === undefined) return true
  evenement.preventDefault()
  const debut = champ.selectionStart ?? champ.value.length
  const fin = champ.selectionEnd ?? debut
  const texte = texteApresCollage(champ.value, debut, fin, colle)
  const curseur = texte.length - (champ.value.length - fin)
  champ.value = texte
  champ.setSelectionRange(curseur, curseur)
  champ.dispatchEvent(new Event('input', { bubbles: true }))
  return champ.maxLength < 0 || texte.length <= champ.maxLength
}
