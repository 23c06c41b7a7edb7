import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import { CONTRAT_KEY_PREFIX } from '../stores/contratsCles'
import { useIndexDossiers } from '../workspace/indexDossiers'
import { useWorkspacesStore } from '../workspace/workspaces'

// The storage gauge: dossiers stored, the share of the storage used and the dossiers it can still
// take. The dossiers' characters come from the search index (kept up to date on every save); the
// few other keys are measured when the gauge is read again (`mesurer`).
//
// The window's storage holds about CAPACITE_STOCKAGE characters (keys and texts); a refused write
// shows it full whatever the count says.
//
// API:
//   etatJauge(caracteres, nombre, capacite)   pure: { part (0..1), restants, presquePlein }
//   useJaugeStockage()                        the gauge of the page: mesurer(), nombre, part,
//                                             restants, presquePlein, plein

export const CAPACITE_STOCKAGE = 5_200_000
export const SEUIL_PRESQUE_PLEIN = 0.9
// The size of a dossier when none is stored yet (a case of twenty periods and a few claims).
export const TAILLE_DOSSIER_TYPE = 1300

export interface EtatJauge {
  part: number
  restants: number
  presquePlein: boolean
}

export function etatJauge(caracteres: number, nombre: number, tailleDossiers: number, capacite = CAPACITE_STOCKAGE): EtatJauge {
  const part = Math.min(1, Math.max(0, caracteres / capacite))
  const tailleMoyenne = nombre > 0 ? tailleDossiers / nombre : TAILLE_DOSSIER_TYPE
  const libres = Math.max(0, capacite - caracteres)
  return { part, restants: Math.floor(libres / Math.max(1, tailleMoyenne)), presquePlein: part >= SEUIL_PRESQUE_PLEIN }
}

// The characters of every key that is not a dossier.
function caracteresAutresCles(stockage: Storage): number {
  let n = 0
  for (let i = 0; i < stockage.length; i++) {
    const cle = stockage.key(i)
    if (cle === null || cle.startsWith(CONTRAT_KEY_PREFIX)) continue
    n += cle.length + (stockage.getItem(cle)?.length ?? 0)
  }
  return n
}

export const useJaugeStockage = defineStore('talvera-jauge-stockage', () => {
  const index = useIndexDossiers()
  const espaces = useWorkspacesStore()
  const autres = ref(0)

  async function mesurer(): Promise<void> {
    await index.charger()
    try {
      autres.value = caracteresAutresCles(globalThis.localStorage)
    } catch {
      autres.value = 0
    }
  }

  const nombre = computed(() => index.resumes.length)
  const etat = computed(() => etatJauge(index.caracteresDossiers + autres.value, nombre.value, index.caracteresDossiers))
  const plein = computed(() => espaces.stockagePlein)

  return {
    mesurer,
    nombre,
    part: computed(() => (plein.value ? 1 : etat.value.part)),
    restants: computed(() => (plein.value ? 0 : etat.value.restants)),
    presquePlein: computed(() => etat.value.presquePlein),
    plein,
  }
})
