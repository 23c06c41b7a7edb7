// One update check: the version found, null, or the text of the error the page received.
try {
  const trouvee = await window.__TALVERA__.invoke('plugin:updater|check', {})
  return trouvee === null ? null : trouvee.version
} catch (erreur) {
  return 'erreur: ' + (typeof erreur === 'string' ? erreur : String(erreur && erreur.message))
}
