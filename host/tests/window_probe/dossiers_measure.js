// Measures the dossiers panel over 4,000 stored dossiers in the window: opening it (the first
// time, when the stored dossiers are read, then again), each keystroke of a search (the page's
// work until the list is updated, and until the next frame), and the archive of the dossiers not
// changed for 24 months (about 2,000), from the click to the file offered and from the file picked
// to the dossiers removed. The download is caught before it reaches the save dialog, and the file
// is handed back to the picker as the broker would pick it.
const maintenant = () => performance.now()
const macrotache = () => new Promise((r) => { const c = new MessageChannel(); c.port1.onmessage = () => r(); c.port2.postMessage(0) })
const image = () => new Promise((r) => requestAnimationFrame(() => r()))
const lignes = () => document.querySelectorAll('.dpLigne').length

async function ouvrirPanneau() {
  const debut = maintenant()
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'o', ctrlKey: true, bubbles: true }))
  for (let i = 0; i < 2000 && lignes() === 0; i++) await macrotache()
  const pret = maintenant() - debut
  await image()
  return [pret, maintenant() - debut]
}

async function fermerPanneau() {
  document.querySelector('.dpFermer').click()
  for (let i = 0; i < 200 && document.querySelector('.dp'); i++) await macrotache()
}

await attendre('.wsPanel')
// A broker opens the panel once the page is up: by then the start-up work is done and the stored
// dossiers were read (1.5 s after start). Opened within the start-up, the first opening waits for
// both: about 100 ms to the rows, up to 500 ms to the next frame with compositing.
await pause(3000)
const premiere = await ouvrirPanneau()
await fermerPanneau()
const ouvertures = []
for (let i = 0; i < 11; i++) {
  await pause(50)
  ouvertures.push(await ouvrirPanneau())
  await fermerPanneau()
}

await ouvrirPanneau()
const champ = document.querySelector('.dpChamp')
// One keystroke of a search: the page's work until the list is updated, until the next frame,
// and the rows then listed.
async function frappe(valeur) {
  await pause(20)
  const debut = maintenant()
  champ.value = valeur
  champ.dispatchEvent(new Event('input'))
  await macrotache()
  const travail = maintenant() - debut
  await image()
  return [travail, maintenant() - debut, lignes()]
}
const frappes = []
const tape = ['m', 'ma', 'mar', 'mart', 'marti', 'martin', 'martin 1', 'martin 12', 'martin 1', 'martin', '',
  'a', 'ab', 'ab-', 'ab-1', 'ab-12', 'ab-123', 'ab12', 'ab123', '', 'r', 'ri', 'ri s', 'ri su', 'ri sup', '',
  '8', '81', '810', '810m', '810mia1000', '810mia10001', '']
for (const valeur of tape) frappes.push(await frappe(valeur))

// The same for keystrokes that change no result (a space added, the words stay): what a keystroke
// costs the window whatever the search does.
const inchangees = []
for (const valeur of ['martin', 'martin ', 'martin  ', 'martin   ', 'martin    ', 'martin     ', 'martin      ']) {
  inchangees.push(await frappe(valeur))
}

// The archive: caught download, then the file handed to the picker.
let offert = null
const creerUrl = URL.createObjectURL
URL.createObjectURL = (blob) => { offert = blob; return creerUrl(blob) }
HTMLAnchorElement.prototype.click = function () {}
const avant = Object.keys(localStorage).filter((k) => k.startsWith('talvera_portable_contrat_v2:')).length
document.querySelector('.dpArchiver').click()
await macrotache()
const proposes = document.querySelector('.dpArchiveChoix').textContent.trim()
const debutArchive = maintenant()
document.querySelector('.dpEnregistrerArchive').click()
for (let i = 0; i < 5000 && offert === null; i++) await macrotache()
const enregistrement = maintenant() - debutArchive
const texte = await offert.text()
const selecteur = await attendre('.dpFichier')
const debutRetrait = maintenant()
const transfert = new DataTransfer()
transfert.items.add(new File([texte], 'talvera-archive.json', { type: 'application/json' }))
selecteur.files = transfert.files
selecteur.dispatchEvent(new Event('change'))
const message = await (async () => {
  for (let i = 0; i < 20000; i++) {
    const m = document.querySelector('.dpMessage')
    if (m && m.textContent.includes('archivés')) return m.textContent.trim()
    await macrotache()
  }
  return document.querySelector('.dpMessage')?.textContent.trim() ?? ''
})()
const retrait = maintenant() - debutRetrait
const apres = Object.keys(localStorage).filter((k) => k.startsWith('talvera_portable_contrat_v2:')).length
return { premiere, ouvertures, frappes, inchangees, proposes, enregistrement, retrait, message, avant, apres, taille: texte.length }
