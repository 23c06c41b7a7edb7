// Update status: runs the update check once per start inside the host and exposes its progress.
import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import { insideHost } from '../bridge/hostBridge'
import { check, relaunch } from '../bridge/updater'

export type EtatMaj = 'inactif' | 'controle' | 'aucune' | 'telechargement' | 'installation' | 'echec'

// Percentage received, rounded half up and capped at 100; 0 while the total is unknown.
export function pourcentage(octets: number, total: number): number {
  if (!(total > 0)) return 0
  return Math.min(100, Math.floor((octets / total) * 100 + 0.5))
}

export const useUpdateStatus = defineStore('talvera-maj', () => {
  const etat = ref<EtatMaj>('inactif')
  const versionDisponible = ref<string | null>(null)
  const octets = ref(0)
  const total = ref(0)
  const progression = computed(() => pourcentage(octets.value, total.value))

  async function verifierEtInstaller(): Promise<void> {
    if (!insideHost()) return
    etat.value = 'controle'
    try {
      const update = await check()
      if (!update) {
        etat.value = 'aucune'
        return
      }
      versionDisponible.value = update.version
      etat.value = 'telechargement'
      await update.downloadAndInstall((evenement) => {
        if (evenement.event === 'Started') {
          total.value = evenement.data?.contentLength ?? 0
          octets.value = 0
        } else if (evenement.event === 'Progress') {
          octets.value += evenement.data.chunkLength
        } else if (evenement.event === 'Finished') {
          etat.value = 'installation'
        }
      })
      await relaunch()
    } catch (erreur) {
      console.warn('[maj] contrôle de mise à jour abandonné :', erreur)
      etat.value = 'echec'
    }
  }

  return { etat, versionDisponible, octets, total, progression, verifierEtInstaller }
})
