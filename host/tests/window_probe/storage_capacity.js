// How many realistic dossiers the window's local storage holds, each under its own key, before a
// write is refused; and the characters of one (key and text). Rows: 20 as earlier versions
// stored them, or only the rows typed as saved now.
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
const PREFIXE = 'talvera_portable_contrat_v2:'
const cle = (n) => `${PREFIXE}AB${100000 + n}`
// Dossiers are written one per key until the storage refuses one; then all are removed.
const capacite = (lignes) => {
  let n = 0
  try {
    for (;; n++) localStorage.setItem(cle(n), JSON.stringify(dossier(n, lignes)))
  } catch {
    // full
  }
  for (let i = 0; i < n; i++) localStorage.removeItem(cle(i))
  return [n, cle(0).length + JSON.stringify(dossier(0, lignes)).length]
}
await attendre('.wsPanel')
return [capacite(20), capacite(6)]
