// Commands whose arguments nest 100,000, 1,000, 33 and 31 levels deep, sent through the page's
// bridge: each call settles within 10 s, answered or refused with its reason.
const imbrique = (n) => {
  let valeur = 1
  for (let i = 0; i < n; i++) valeur = { v: valeur }
  return valeur
}
const issue = (args) =>
  Promise.race([
    window.__TALVERA__.invoke('plugin:resources|close', args).then(
      () => 'answered',
      (erreur) => 'refused: ' + String((erreur && erreur.message) || erreur),
    ),
    pause(10000).then(() => 'no answer within 10 s'),
  ])
const issues = []
for (const n of [100000, 1000, 33]) issues.push(await issue({ rid: 1, v: imbrique(n) }))
// Within the limit, the call reaches the host, which answers for the resource id.
const proche = await issue({ rid: 1, v: imbrique(30) })
issues.push(proche.includes('nested deeper') ? 'refused for depth' : proche.startsWith('no answer') ? proche : 'reached the host')
return issues
