// Four cases are opened by their reference and their sheets printed through "Imprimer la fiche":
// a car case with a red warning, an ordinary case (one car, 20 periods, 10 claims), the largest
// (a moto case: two vehicles, two histories of 30 years and more, 20 periods, 20 claims) and an
// ordinary moto case (two vehicles, 6 periods, 3 claims). The brokerage is set in the settings
// first. Returns what the validation column shows for the first, the colour of its strip, and how
// many prints the page asked for.
await attendre('.wsRefInput')
const bouton = (racine, texte) => Array.from(document.querySelectorAll(`${racine} button`)).find((b) => b.textContent.trim() === texte)
bouton('body', 'Paramètres').click()
await attendre('.tpParamNav')
bouton('.tpParamNav', 'Cabinet').click()
saisir(await attendre('input[name="cabinet-nom"]'), 'Cabinet Martin')
saisir(document.querySelector('input[name="cabinet-orias"]'), '07 012 345')
saisir(document.querySelector('textarea[name="cabinet-adresse"]'), '3 place du Marché, 69002 Lyon')
saisir(document.querySelector('input[name="cabinet-telephone"]'), '04 78 00 00 00')
await pause(50)
bouton('.tpParam', 'Enregistrer le cabinet').click()
await pause(50)
document.querySelector('.tpFermer').click()
await pause(100)
const periode = (type, debut, fin, echeance, immat = '', indicatif = '') => ({ type, debut, fin, echeance, immat, indicatif })
const vingtPeriodes = (types, plaques) =>
  Array.from({ length: 20 }, (_, i) =>
    periode(types[i % types.length], `01/01/${2005 + i}`, `30/11/${2005 + i}`, '01/01', plaques[i % plaques.length], `Assureur ${i + 1}`))
const sinistres = (n, debut) =>
  Array.from({ length: n }, (_, i) => ({ type: i % 3 ? 'Matériel' : 'Corporel', date: `15/0${(i % 9) + 1}/${debut + i}`, resp: i % 2 ? '50%' : '100%' }))
const CAS = [
  {
    ref: '810MIA777',
    data: {
      dateEffet: new Date(2024, 8, 1).toISOString(),
      motoMode: false,
      periodes: [periode('auto', '01/09/2019', '31/08/2024', '01/09', 'AB-123-CD', 'RI MAAF')],
      commentaire: 'Relevé vérifié <b>par</b> téléphone.',
      corrections: {
        immatriculation: 'AB-123-CD',
        nom_souscripteur: 'Martin Léa',
        date_permis: '15/03/2014',
        crm_declare: '0.57',
        sinistres_saisis: [{ type: 'Matériel', date: '10/07/2022', resp: '100%' }],
      },
    },
  },
  {
    ref: '810MIA778',
    data: {
      dateEffet: new Date(2025, 0, 1).toISOString(),
      motoMode: false,
      periodes: vingtPeriodes(['auto'], ['AB-123-CD']),
      commentaire: 'Dossier ordinaire.',
      corrections: { nom_souscripteur: 'Durand Paul', date_permis: '01/06/2004', crm_declare: '0.50', sinistres_saisis: sinistres(10, 2008) },
    },
  },
  {
    ref: '810MIA779',
    data: {
      dateEffet: new Date(2025, 0, 1).toISOString(),
      motoMode: true,
      periodes: vingtPeriodes(['auto', 'moto'], ['AB-123-CD', 'EF-456-GH']),
      commentaire: 'Le plus grand dossier.',
      corrections: {
        date_permis_auto: '01/06/1985',
        date_permis_moto: '01/06/1990',
        crm_declare: '0.50',
        crm_declare_moto: '0.50',
        sinistres_saisis: sinistres(10, 2006),
        sinistres_saisis_moto: sinistres(10, 2007),
      },
    },
  },
  {
    ref: '810MIA780',
    data: {
      dateEffet: new Date(2025, 2, 1).toISOString(),
      motoMode: true,
      periodes: [
        periode('auto', '01/03/2019', '28/02/2021', '01/03', 'AB-123-CD', 'RI MAAF'),
        periode('auto', '01/03/2021', '28/02/2025', '01/03', 'AB-123-CD', 'RI Allianz'),
        periode('moto', '15/04/2020', '14/04/2022', '15/04', 'EF-456-GH', 'RI AMV'),
        periode('moto', '15/04/2022', '28/02/2025', '15/04', 'EF-456-GH', 'RI Mutuelle'),
        periode('auto', '01/03/2017', '28/02/2019', '01/03', 'IJ-789-KL', 'RI Axa'),
        periode('moto', '15/04/2018', '14/04/2020', '15/04', 'MN-012-OP', 'RI AMV'),
      ],
      commentaire: 'Dossier moto ordinaire.',
      corrections: {
        nom_souscripteur: 'Petit Jean',
        date_permis_auto: '01/06/2008',
        date_permis_moto: '01/06/2016',
        crm_declare: '0.64',
        crm_declare_moto: '0.76',
        sinistres_saisis: [{ type: 'Matériel', date: '10/10/2022', resp: '50%' }],
        sinistres_saisis_moto: [
          { type: 'Matériel', date: '05/06/2021', resp: '100%' },
          { type: 'Bris de glace', date: '01/02/2023', resp: '0%' },
        ],
      },
    },
  },
]
const absent = async (selecteur) => {
  for (let i = 0; i < 200 && document.querySelector(selecteur); i++) await pause(50)
}
let ecran = null
let impressions = 0
const imprimer = window.print.bind(window)
window.print = () => {
  impressions++
  imprimer()
}
for (const c of CAS) {
  const record = { user_id: 'local', ref: c.ref, data: c.data, version: 0, updated_at: new Date().toISOString() }
  localStorage.setItem(`talvera_portable_contrat_v2:${c.ref}`, JSON.stringify(record))
  // Each case in a tab of its own.
  if (ecran !== null) {
    document.querySelector('.wsAddBtn').click()
    for (let i = 0; i < 100 && document.querySelector('.wsRefInput').value !== ''; i++) await pause(50)
  }
  saisir(document.querySelector('.wsRefInput'), c.ref)
  await attendre('.wsValidationSide .wsVigilBadge')
  await pause(300)
  if (ecran === null) {
    ecran = {
      figures: Array.from(document.querySelectorAll('.wsValidationSide .wsFriseVal'), (e) => e.textContent.trim()),
      alertes: Array.from(document.querySelectorAll('.wsValidationSide .wsVigilBadge'), (e) => e.getAttribute('aria-label')),
      couleur: getComputedStyle(document.querySelector('.wsFriseLegendDot')).backgroundColor,
    }
  }
  document.querySelector('.wsActionsBtn').click()
  await pause(50)
  const item = Array.from(document.querySelectorAll('.wsMenuItem')).find((b) => b.textContent.trim() === 'Imprimer la fiche')
  const avant = impressions
  item.click()
  for (let i = 0; i < 200 && impressions === avant; i++) await pause(50)
  await absent('.ficheImpression')
  await pause(300)
}
return { ...ecran, impressions }
