// What the settings dialog shares with its sections: the edit copies of the rules and of the
// product rows (they outlive a switch of section and are refilled from the configuration at each
// opening and after a reset), the toast, and the guarded write of the configuration. The dialog
// creates one session and provides it; each section injects it.

import { inject, type InjectionKey, reactive, ref, type Ref } from 'vue'
import { reglagesParDefaut } from '../../domain/reglages'
import { useConfigStore } from '../../stores/configStore'
import { createTimer } from '../../ui/timer'
import { lignesDepuisProduits, type LigneProduit } from './produitsEdition'
import { champsDepuisConfig, type ValeursRegles } from './reglesEdition'

const DELAI_TOAST_MS = 2400
const TEXTE_ECRITURE_REFUSEE = "Enregistrement impossible : le stockage local a refusé l'écriture."

export interface Toast {
  texte: string
  erreur: boolean
  visible: boolean
}

export interface SessionParametres {
  regles: ValeursRegles
  lignes: Ref<LigneProduit[]>
  toast: Toast
  remplirRegles(): void
  remplirProduits(): void
  montrerToast(texte: string, erreur?: boolean): void
  enregistrerConfig(ecriture: () => void): Promise<boolean>
  annulerToast(): void
}

export const SESSION_PARAMETRES: InjectionKey<SessionParametres> = Symbol('sessionParametres')

export function creerSessionParametres(): SessionParametres {
  const config = useConfigStore()
  const regles = reactive<ValeursRegles>(reglagesParDefaut())
  const lignes = ref<LigneProduit[]>([])
  const toast = reactive<Toast>({ texte: '', erreur: false, visible: false })
  const timerToast = createTimer()

  function montrerToast(texte: string, erreur = false): void {
    toast.texte = texte
    toast.erreur = erreur
    toast.visible = true
    timerToast.start(DELAI_TOAST_MS, () => {
      toast.visible = false
    })
  }

  function remplirRegles(): void {
    Object.assign(regles, champsDepuisConfig(config))
  }

  function remplirProduits(): void {
    lignes.value = lignesDepuisProduits(config.talveraProduits)
  }

  // Runs a write of the configuration. A refused write is reported, and the configuration is read
  // again so that what applies in memory is what is stored.
  async function enregistrerConfig(ecriture: () => void): Promise<boolean> {
    try {
      ecriture()
      return true
    } catch (err) {
      console.error('[antecedents] settings save failed:', err)
      await config.load(true)
      montrerToast(TEXTE_ECRITURE_REFUSEE, true)
      return false
    }
  }

  return { regles, lignes, toast, remplirRegles, remplirProduits, montrerToast, enregistrerConfig, annulerToast: timerToast.cancel }
}

export function useSessionParametres(): SessionParametres {
  const session = inject(SESSION_PARAMETRES)
  if (!session) throw new Error('settings section outside the settings dialog')
  return session
}
