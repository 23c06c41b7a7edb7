import { defineStore } from 'pinia'
import { ref } from 'vue'

// Whether the dossiers panel is shown, and which of its views: the list, or the archive.
export type VuePanneau = 'liste' | 'archive'

export const usePanneauDossiers = defineStore('talvera-panneau-dossiers', () => {
  const ouvert = ref(false)
  const vue = ref<VuePanneau>('liste')

  function ouvrir(voulue: VuePanneau = 'liste'): void {
    vue.value = voulue
    ouvert.value = true
  }

  function fermer(): void {
    ouvert.value = false
  }

  return { ouvert, vue, ouvrir, fermer }
})
