// Stores 4,000 realistic dossiers, each under its own key, half of them last changed three years
// ago, with names, plates and comments to search; reports how many were stored.
const NOMS = ['Martin', 'Bernard', 'Dubois', 'Thomas', 'Robert', 'Richard', 'Petit', 'Durand', 'Leroy', 'Moreau']
const PRENOMS = ['Élodie', 'Jean', 'Marie', 'Luc', 'Chloé', 'Hugo', 'Inès', 'Paul', 'Léa', 'Noé']
const lettres = (n) => String.fromCharCode(65 + (n % 26)) + String.fromCharCode(65 + (Math.floor(n / 26) % 26))
const plaque = (n) => `${lettres(n)}-${String(n % 1000).padStart(3, '0')}-${lettres(n * 7 + 3)}`
const periode = (n, i) => ({ type: 'auto', debut: `01/09/${2014 + i}`, fin: `31/08/${2015 + i}`,
  indicatif: `Assureur ${i}`, echeance: '01/09', immat: plaque(n + i) })
const dossier = (n) => ({
  user_id: 'local', ref: `810MIA${String(100000 + n)}`, version: 4,
  updated_at: new Date(Date.UTC(n % 2 ? 2023 : 2026, n % 12, 1 + (n % 27), 9, 30)).toISOString(),
  data: {
    dateEffet: '2025-02-28T23:00:00.000Z', motoMode: false,
    periodes: Array.from({ length: 6 }, (_, i) => periode(n, i)),
    periodesExpanded: false, commentaire: `MV // dmd RI supp ${n % 5} // PC 01/03/25 // reste ok`, validationHidden: false,
    corrections: { crm_declare: '0.85', date_permis: '15/03/2008', immatriculation: plaque(n),
      nom_souscripteur: `${PRENOMS[n % 10]} ${NOMS[Math.floor(n / 10) % 10]} ${n}`, nom_cg: NOMS[n % 10] },
  },
})
await attendre('.wsPanel')
let n = 0
for (; n < 4000; n++) localStorage.setItem(`talvera_portable_contrat_v2:${dossier(n).ref}`, JSON.stringify(dossier(n)))
return n
