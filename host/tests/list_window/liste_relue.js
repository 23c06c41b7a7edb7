// After a restart: the new case typed while the storage was full is back.
const commentaire = await attendre('.commentInput')
return [document.querySelector('.wsDateInput').value, commentaire.value,
  document.querySelector('.wsSaveLabel').textContent.trim()]
