// Update checks answered with an update: two in one document, with a download that fails in
// between, then one more after the page was reloaded. The answers travel in window.name, which
// a reload keeps.
const bridge = window.__TALVERA__
const texteErreur = (erreur) => (typeof erreur === 'string' ? erreur : String(erreur && erreur.message))
const versionTrouvee = async () => {
  const trouvee = await bridge.invoke('plugin:updater|check', {})
  return trouvee === null ? null : trouvee.version
}
if (window.name === '') {
  const premiere = await versionTrouvee()
  let telechargement = 'installé'
  try {
    const trouvee = await bridge.invoke('plugin:updater|check', {})
    const canal = bridge.channel(() => {})
    await bridge.invoke('plugin:updater|download_and_install', { rid: trouvee.rid, onEvent: canal.toString() })
  } catch (erreur) {
    telechargement = texteErreur(erreur)
  }
  const seconde = await versionTrouvee()
  window.name = JSON.stringify([premiere, telechargement, seconde])
  return '__reload__'
}
return [...JSON.parse(window.name), await versionTrouvee()]
