// After a restart: the case typed over the stored list with the deep value is back.
const commentaire = await attendre('.commentInput')
return [commentaire.value, document.querySelector('.wsSaveLabel').textContent.trim()]
