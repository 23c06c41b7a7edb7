// Starts a new case and types one period, then reports what the panel shows.
saisir(await attendre('.wsDateInput'), '01/03/2025')
saisir(await attendre('.pRow .pDebut'), '010122')
saisir(document.querySelector('.pRow .pFin'), '31/12/2022')
saisir(document.querySelector('.pRow .pIndicatif'), 'Fenêtre')
// The save shows once the engine has written it to disk (about 650 ms).
for (let i = 0; i < 40 && document.querySelector('.wsSaveLabel').textContent.trim() !== 'Sauvegardé localement'; i++) {
  await pause(50)
}
const entete = document.querySelector('.wsHeaderCard').getBoundingClientRect()
const corps = document.querySelector('.wsBody').getBoundingClientRect()
// [panel painted, start date, months, save status]
return [
  entete.height > 0 && corps.height > 0 && corps.width > 0,
  document.querySelector('.pRow .pDebut').value,
  document.querySelector('.pRow .pMois').textContent.trim(),
  document.querySelector('.wsSaveLabel').textContent.trim(),
]
