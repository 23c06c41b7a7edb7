// A backup whose workspace list holds a value nested 40,000 levels deep (and one of 60,000) is
// refused with its reason before anything is written; a list already stored with such a value
// is read without it, and a new case typed after it is stored.
const texteDe = (sel) => document.querySelector(sel)?.textContent.trim() ?? ''
const attendreTexte = async (sel, voulu, essais = 200) => {
  for (let i = 0; i < essais && texteDe(sel) !== voulu; i++) await pause(50)
  return texteDe(sel)
}
const LISTE = 'solvik_ws_local'
const ETAPE = 'sonde_etape'
const imbriquee = (n, commentaire) => JSON.stringify({ counter: 1, activeId: 'ws_1', workspaces: [{ id: 'ws_1',
  label: 'Nouveau', ref: '', dateEffet: '2025-03-01', motoMode: false, modeAN: false, lastActivated: 0,
  localData: { commentaire, x: 0 } }] }).replace('"x":0', `"x":${'['.repeat(n)}${']'.repeat(n)}`)
const toutLeStockage = () => JSON.stringify(Object.keys(localStorage).sort().map((k) => [k, localStorage.getItem(k)]))

const bouton = (texte) => [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === texte)
async function restaurer(texte) {
  if (!document.querySelector('.tpParam')) bouton('Paramètres').click()
  await attendre('.tpParam')
  bouton('Données locales').click()
  const entree = await attendre('.tpFichier')
  const transfert = new DataTransfer()
  transfert.items.add(new File([texte], 'talvera-sauvegarde-2026-12-01.json', { type: 'application/json' }))
  entree.files = transfert.files
  entree.dispatchEvent(new Event('change'))
  for (let i = 0; i < 200 && !document.querySelector('.tpToast.visible') && !bouton('Restaurer'); i++) await pause(50)
  // A confirmation asked means the file was accepted: the test then fails on the toast it expects.
  const confirmation = bouton('Restaurer') !== undefined
  if (confirmation) bouton('Annuler')?.click()
  return [confirmation, texteDe('.tpToast.visible')]
}

if (localStorage.getItem(ETAPE) === null) {
  saisir(await attendre('.wsDateInput'), '01/03/2025')
  const commentaire = await attendre('.commentInput')
  commentaire.value = 'avant'
  commentaire.dispatchEvent(new Event('input'))
  await attendreTexte('.wsSaveLabel', 'Sauvegardé localement')
  const avant = toutLeStockage()
  const fichier = (n) => `{"format":"talvera-portable","version":1,"${LISTE}":${imbriquee(n, 'restauré')}}`
  const a40000 = await restaurer(fichier(40_000))
  for (let i = 0; i < 200 && document.querySelector('.tpToast.visible'); i++) await pause(50)
  const a60000 = await restaurer(fichier(60_000))
  const intact = toutLeStockage() === avant
  // What an earlier version let a restore store: the list with the deep value, put in place by
  // plante_liste.js once this page has written its own list for the last time.
  localStorage.setItem(ETAPE, JSON.stringify([a40000, a60000, intact]))
  localStorage.setItem('sonde_liste_a_planter', imbriquee(40_000, 'liste stockée'))
  return '__reload__'
}
const refus = JSON.parse(localStorage.getItem(ETAPE))
localStorage.removeItem(ETAPE)
const commentaire = await attendre('.commentInput')
const relu = commentaire.value
commentaire.value = 'liste stockée puis modifiée'
commentaire.dispatchEvent(new Event('input'))
const etat = await attendreTexte('.wsSaveLabel', 'Sauvegardé localement')
const stocke = JSON.parse(localStorage.getItem(LISTE)).workspaces[0].localData.commentaire
// [[confirmation asked, toast] at 40,000 and 60,000, storage intact, comment read back, state,
//  comment stored, header]
return [...refus, relu, etat, stocke, texteDe('.tpLocal')]
