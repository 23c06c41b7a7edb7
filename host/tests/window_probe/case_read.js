// After a restart: the case typed before is back.
const debut = await attendre('.pRow .pDebut')
// [effective date, start, end, note, months]
return [
  document.querySelector('.wsDateInput').value,
  debut.value,
  document.querySelector('.pRow .pFin').value,
  document.querySelector('.pRow .pIndicatif').value,
  document.querySelector('.pRow .pMois').textContent.trim(),
]
