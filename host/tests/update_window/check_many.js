// Sixty update checks answered with an update in one document, with garbage made between them
// so that the engine collects while earlier answers are still about.
const bridge = window.__TALVERA__
let trouvees = 0
for (let i = 0; i < 60; i++) {
  const trouvee = await bridge.invoke('plugin:updater|check', {})
  if (trouvee !== null && trouvee.version === '9.9.9') trouvees += 1
  const dechets = []
  for (let j = 0; j < 20000; j++) dechets.push({ j, texte: 'x' + j })
}
return trouvees
