// The storage of the window fills up while a dossier is open: the header says so, the case stays
// on screen, what was stored is intact, and the retry saves the case once space is freed.
const texteDe = (sel) => document.querySelector(sel)?.textContent.trim() ?? ''
const attendreTexte = async (sel, voulu) => {
  for (let i = 0; i < 200 && texteDe(sel) !== voulu; i++) await pause(50)
  return texteDe(sel)
}
saisir(await attendre('.wsRefInput'), 'PLEIN1')
saisir(await attendre('.wsDateInput'), '01/03/2025')
await attendreTexte('.wsSaveLabel', 'Sauvegardé')
// Every dossier key and its text, as one text to compare.
const PREFIXE = 'talvera_portable_contrat_v2:'
const dossiers = () => JSON.stringify(Object.keys(localStorage).filter((k) => k.startsWith(PREFIXE)).sort()
  .map((k) => [k, localStorage.getItem(k)]))
const avant = dossiers()

remplirStockage()

const commentaire = await attendre('.commentInput')
commentaire.value = 'Relancer le client pour le relevé d\'information de 2023'
commentaire.dispatchEvent(new Event('input'))
commentaire.dispatchEvent(new Event('blur'))
const etatPlein = await attendreTexte('.wsSaveLabel', 'Échec — réessai…')
const entete = texteDe('.tpAlerte')
const intact = dossiers() === avant && avant.includes(`${PREFIXE}PLEIN1`)
const aLEcran = document.querySelector('.commentInput').value

localStorage.removeItem('remplissage')
const etatApres = await attendreTexte('.wsSaveLabel', 'Sauvegardé')
const enregistre = JSON.parse(localStorage.getItem(`${PREFIXE}PLEIN1`)).data.commentaire
// [state when full, header, stored data intact, comment on screen, state after the retry,
//  header after, comment stored]
return [etatPlein, entete, intact, aLEcran, etatApres, texteDe('.tpLocal'), enregistre]
