// In WebKitGTK: a date pasted with spaces is read whole, a dialog takes focus, Escape cancels it
// and focus goes back to the tab, and a deleted claim comes back from the undo toast.
const coller = (champ, texte) => {
  champ.focus()
  champ.setSelectionRange(0, champ.value.length)
  const donnees = new DataTransfer()
  donnees.setData('text/plain', texte)
  champ.dispatchEvent(new ClipboardEvent('paste', { clipboardData: donnees, bubbles: true, cancelable: true }))
  champ.dispatchEvent(new Event('blur'))
}
const touche = (key) =>
  (document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }))

const effet = await attendre('.wsDateInput')
coller(effet, '1 / 6 / 2024')
await pause(100)
const colle = [effet.value, effet.classList.contains('err')]
coller(effet, '01/06/2024 à 10:00')
await pause(100)
const refuse = [effet.value.length > 10, effet.classList.contains('err')]
coller(effet, '01  09  2024')
await pause(100)

document.querySelector('.commentInput').value = 'Affaire nouvelle'
document.querySelector('.commentInput').dispatchEvent(new Event('input'))
const onglet = document.querySelector('.wsTab')
onglet.focus()
document.querySelector('.wsTabClose').click()
const boite = await attendre('.wsModal')
await pause(100)
const dedans = boite.contains(document.activeElement)
touche('Escape')
await pause(100)
const dialogue = [dedans, document.querySelector('.wsModal') === null, document.activeElement === onglet]

const formulaire = document.querySelector('.wsValidationSide .sinForm')
const type = formulaire.querySelector('.sinType')
type.value = 'Vol'
type.dispatchEvent(new Event('change'))
saisir(formulaire.querySelector('.sinDate'), '05/10/2023')
formulaire.querySelector('.sinAdd').click()
await pause(100)
formulaire.querySelector('.sinDel').click()
await pause(100)
const offre = (await attendre('.annulationToast')).textContent.includes('Sinistre supprimé')
document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true, cancelable: true }))
await pause(100)
const annulation = [offre, formulaire.querySelectorAll('.sinLigne').length, document.querySelector('.annulationToast') === null]
// [pasted date read whole, too long refused in red, dialog focus, undo]
return [colle, refuse, effet.value, dialogue, annulation]
