// A car case with a red warning is opened by its reference, then its sheet is printed through
// "Imprimer la fiche". Returns what the validation column shows, for the PDF to be compared with.
await attendre('.wsRefInput')
const data = {
  dateEffet: new Date(2024, 8, 1).toISOString(),
  motoMode: false,
  periodes: [{ type: 'auto', debut: '01/09/2019', fin: '31/08/2024', echeance: '01/09', immat: 'AB-123-CD', indicatif: 'Axa' }],
  commentaire: 'Relevé vérifié <b>par</b> téléphone.',
  corrections: {
    immatriculation: 'AB-123-CD',
    nom_souscripteur: 'Martin Léa',
    date_permis: '15/03/2014',
    crm_declare: '0.57',
    sinistres_saisis: [{ type: 'Matériel', date: '10/07/2022', resp: '100%' }],
  },
}
const record = { user_id: 'local', ref: '810MIA777', data, version: 0, updated_at: new Date().toISOString() }
localStorage.setItem('talvera_portable_contrat_v2:810MIA777', JSON.stringify(record))
saisir(document.querySelector('.wsRefInput'), '810MIA777')
await attendre('.wsValidationSide .wsVigilBadge')
const figures = Array.from(document.querySelectorAll('.wsValidationSide .wsFriseVal'), (e) => e.textContent.trim())
const alertes = Array.from(document.querySelectorAll('.wsValidationSide .wsVigilBadge'), (e) => e.getAttribute('aria-label'))
document.querySelector('.wsActionsBtn').click()
await pause(50)
const item = Array.from(document.querySelectorAll('.wsMenuItem')).find((b) => b.textContent.trim() === 'Imprimer la fiche')
item.click()
await pause(500)
return { figures, alertes }
