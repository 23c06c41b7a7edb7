// A build whose update address is not configured: the page's own check at start logs nothing,
// and a check answers "nothing newer" at once.
await attendre('header')
await pause(3000)
const debut = performance.now()
const reponse = await window.__TALVERA__.invoke('plugin:updater|check', {}).catch((erreur) => 'refused: ' + erreur.message)
return [reponse, performance.now() - debut < 1000]
