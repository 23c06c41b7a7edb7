// A new case is typed while the storage is full: the case and the header say it is not stored;
// once space is freed the retry stores it, with no other write asked for.
const texteDe = (sel) => document.querySelector(sel)?.textContent.trim() ?? ''
const attendreTexte = async (sel, voulu, essais = 200) => {
  for (let i = 0; i < essais && texteDe(sel) !== voulu; i++) await pause(50)
  return texteDe(sel)
}
const commentaireStocke = () =>
  JSON.parse(localStorage.getItem('solvik_ws_local') ?? '{"workspaces":[]}').workspaces[0]?.localData?.commentaire ?? null

saisir(await attendre('.wsDateInput'), '01/03/2025')
const commentaire = await attendre('.commentInput')
await attendreTexte('.wsSaveLabel', 'Sauvegardé localement')

remplirStockage()

commentaire.value = 'Affaire nouvelle : relancer le client pour son relevé'
commentaire.dispatchEvent(new Event('input'))
const etatPlein = await attendreTexte('.wsSaveLabel', 'Échec — réessai…')
const entete = texteDe('.tpAlerte')
const stockeQuandPlein = commentaireStocke()

localStorage.removeItem('remplissage')
const libere = Date.now()
const etatApres = await attendreTexte('.wsSaveLabel', 'Sauvegardé localement', 300)
const delai = Date.now() - libere
// [state when full, header, stored when full, state after, stored after, retried within 5 s and
//  shown saved once the engine has written it to disk (650 ms) with some slack, header after]
return [etatPlein, entete, stockeQuandPlein, etatApres, commentaireStocke(), delai <= 6200, texteDe('.tpLocal')]
