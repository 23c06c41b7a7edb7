// Helpers shared by the probe scripts (prepended to each): wait for an element, type into a field
// as the broker does (input, then leaving the field).
const attendre = async (selecteur) => {
  for (let i = 0; i < 200; i++) {
    const el = document.querySelector(selecteur)
    if (el) return el
    await new Promise((r) => setTimeout(r, 50))
  }
  throw new Error('absent : ' + selecteur)
}
const saisir = (el, texte) => {
  el.value = texte
  el.dispatchEvent(new Event('input'))
  el.dispatchEvent(new Event('blur'))
}
const pause = (ms) => new Promise((r) => setTimeout(r, ms))
// Fills what the storage has left with one filler value under "remplissage", as large as the
// storage takes (found by halving).
const remplirStockage = () => {
  const remplir = (n) => {
    try {
      localStorage.setItem('remplissage', 'x'.repeat(n))
      return true
    } catch {
      return false
    }
  }
  let bas = 0
  let haut = 1 << 24
  while (haut - bas > 1) {
    const milieu = Math.floor((bas + haut) / 2)
    if (remplir(milieu)) bas = milieu
    else haut = milieu
  }
  remplir(bas)
}
