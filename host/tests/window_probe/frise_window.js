// The timeline in the window: three strips painted, each canvas holding its width times the
// window's pixel ratio, and the embedded face reported loaded once the fonts are ready.
await attendre('canvas.wsFriseCanvas')
// The missing months show once the count has ended (their line holds its place from the start,
// hidden); the strips have grown by then too.
await attendre('.wsFriseTotalInterruption:not(.enAttente) .wsFriseTotalManquants')
await pause(700)
await document.fonts.ready
const toiles = Array.from(document.querySelectorAll('canvas.wsFriseCanvas'))
const peinte = (c) => {
  const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data
  let opaques = 0
  for (let i = 3; i < pixels.length; i += 4) if (pixels[i] !== 0) opaques++
  return opaques > 1000
}
const aLaTaille = (c) => c.width === Math.round(Math.round(c.getBoundingClientRect().width) * devicePixelRatio)
const embarquee = Array.from(document.fonts).filter((f) => f.family.replace(/"/g, '') === 'Plus Jakarta Sans')
// [pixel ratio, strips painted, strips at size, embedded face states, body face, months counted]
return [
  devicePixelRatio,
  toiles.map(peinte),
  toiles.every(aLaTaille),
  embarquee.map((f) => f.status),
  getComputedStyle(document.body).fontFamily.split(',')[0],
  document.querySelector('.wsFriseTotalMois').textContent.replace(/\s/g, ' '),
]
