// How many realistic dossiers the window's local storage holds under the contracts key before a
// write is refused. Every save rewrites the whole key, so the largest count that one write
// accepts is the capacity; it is found by halving. Rows: 20 as earlier versions stored them, or
// only the rows typed as saved now.
const periode = (i) => ({ type: i % 2 ? 'moto' : 'auto', debut: `01/09/${2014 + i}`, fin: `31/08/${2015 + i}`,
  indicatif: `Assureur ${i}`, echeance: '01/09', immat: 'AB-123-CD' })
const vide = () => ({ type: 'auto', debut: '', fin: '', indicatif: '', echeance: '', immat: '' })
const dossier = (n, lignes) => ({
  user_id: 'local', ref: `AB${100000 + n}`, version: 4, updated_at: '2026-12-15T09:30:00.000Z',
  data: {
    dateEffet: '2025-03-01', motoMode: false,
    periodes: [...Array.from({ length: 6 }, (_, i) => periode(i)), ...Array.from({ length: lignes - 6 }, vide)],
    periodesExpanded: false, commentaire: 'MV // dmd RI supp 2 / 2 // PC 01/03/25 // reste ok', validationHidden: false,
    corrections: { crm_declare: '0.85', date_permis: '15/03/2008', sinistres_saisis: [
      { type: 'Matériel', date: '10/01/2019', resp: '100%' }, { type: 'Corporel', date: '05/06/2021', resp: '50%' },
      { type: 'Bris de glace', date: '12/12/2022', resp: null }] },
  },
})
const CLE = 'talvera_portable_contrats_v1'
const texte = (n, lignes) => JSON.stringify(Object.fromEntries(Array.from({ length: n }, (_, i) => [`AB${100000 + i}`, dossier(i, lignes)])))
const accepte = (n, lignes) => {
  try {
    localStorage.setItem(CLE, texte(n, lignes))
    return true
  } catch {
    return false
  }
}
const capacite = (lignes) => {
  let bas = 0
  let haut = 1
  while (accepte(haut, lignes)) { bas = haut; haut *= 2 }
  while (haut - bas > 1) {
    const milieu = Math.floor((bas + haut) / 2)
    if (accepte(milieu, lignes)) bas = milieu
    else haut = milieu
  }
  localStorage.removeItem(CLE)
  return [bas, Math.round(texte(100, lignes).length / 100)]
}
await attendre('.wsPanel')
return [capacite(20), capacite(6)]
