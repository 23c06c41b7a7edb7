// Run at document start, before the page's scripts: a workspace list left by the previous page
// under "sonde_liste_a_planter" becomes the stored list, as a restore of an earlier version left it.
const aPlanter = localStorage.getItem('sonde_liste_a_planter')
if (aPlanter !== null) {
  localStorage.setItem('solvik_ws_local', aPlanter)
  localStorage.removeItem('sonde_liste_a_planter')
}
