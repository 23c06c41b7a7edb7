import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import { estObjet } from '../domain/lecture'
import { getSettings, saveSettings } from '../stores/contrats'
import { USER_ID } from '../stores/identite'

// The relative widths of the panel's three columns, as weights that add up to
// 10, stored in the preferences; dragged with the pointer or moved with the
// arrow keys on the separators.

export type Colonne = 'validation' | 'table' | 'frise'
export type ColonneRedim = 'validation' | 'table'
export type Largeurs = Record<Colonne, number>

export const LARGEURS_DEFAUT: Readonly<Largeurs> = { validation: 2, table: 2, frise: 6 }
export const TOTAL_POIDS = 10
export const PAS_CLAVIER_PX = 16

export const BORNES: Readonly<Record<Colonne, { min: number; max: number }>> = {
  validation: { min: 200, max: 620 },
  table: { min: 230, max: 680 },
  frise: { min: 280, max: Infinity },
}

// While the weights are the defaults, the validation column keeps room for a label and a full date,
// and the table column for all of its cells (the panel sets both minimums); once the broker has
// resized a column, the weights alone decide.
export const MIN_VALIDATION_DEFAUT_PX = 232

export function sontParDefaut(l: Largeurs): boolean {
  return (Object.keys(LARGEURS_DEFAUT) as Colonne[]).every((c) => Math.abs(l[c] - LARGEURS_DEFAUT[c]) < 1e-9)
}

const VOISINE: Readonly<Record<ColonneRedim, Colonne>> = { validation: 'table', table: 'frise' }

function poidsLu(v: unknown): number | null {
  const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN
  return Number.isFinite(n) && n > 0 ? n : null
}

// Stored weights scaled to add up to 10, or null when they are not usable.
export function largeursStockees(v: unknown): Largeurs | null {
  if (!estObjet(v)) return null
  const a = poidsLu(v.validation)
  const b = poidsLu(v.table)
  const c = poidsLu(v.frise)
  if (a === null || b === null || c === null) return null
  const k = TOTAL_POIDS / (a + b + c)
  return { validation: a * k, table: b * k, frise: c * k }
}

// The weights after moving the border right of `colonne` by `d` pixels from
// the starting weights, with `p` pixels per weight unit; null when the
// bounds leave no room.
export function redimensionner(depart: Largeurs, colonne: ColonneRedim, d: number, p: number): Largeurs | null {
  const voisine = VOISINE[colonne]
  const somme = depart[colonne] + depart[voisine]
  const bornes = BORNES[colonne]
  let a = Math.min(Math.max(depart[colonne] + d / p, bornes.min / p), bornes.max / p)
  let b = somme - a
  if (b < BORNES[voisine].min / p) {
    b = BORNES[voisine].min / p
    a = somme - b
  } else if (b > BORNES[voisine].max / p) {
    b = BORNES[voisine].max / p
    a = somme - b
  }
  if (a < bornes.min / p || a > bornes.max / p) return null
  return { ...depart, [colonne]: a, [voisine]: b }
}

// Pixels per weight unit: the rendered widths of the three columns over 10.
function pixelsParUnite(corps: HTMLElement): number {
  const colonnes = corps.querySelectorAll<HTMLElement>('.wsValidationSide, .wsTableSide, .wsFriseSide')
  let total = 0
  colonnes.forEach((c) => {
    total += c.getBoundingClientRect().width
  })
  return total / TOTAL_POIDS
}

// Where a resize starts: while the weights are the defaults, the weights of the widths as rendered,
// since the default minimums may hold a column wider than its weight, so that the border moves from
// where the broker sees it; otherwise, or with a column hidden, the weights in force.
function poidsAffiches(corps: HTMLElement, largeurs: Largeurs, p: number): Largeurs {
  if (!sontParDefaut(largeurs)) return { ...largeurs }
  const mesure = (classe: string) => corps.querySelector<HTMLElement>(classe)?.getBoundingClientRect().width ?? 0
  const rendu: Largeurs = {
    validation: mesure('.wsValidationSide') / p,
    table: mesure('.wsTableSide') / p,
    frise: mesure('.wsFriseSide') / p,
  }
  return rendu.validation > 0 && rendu.table > 0 && rendu.frise > 0 ? rendu : { ...largeurs }
}

export const useColonnesStore = defineStore('talvera-colonnes', () => {
  const largeurs = ref<Largeurs>({ ...LARGEURS_DEFAUT })
  const chargees = ref(false)
  const redimEnCours = ref<ColonneRedim | null>(null)
  const parDefaut = computed(() => sontParDefaut(largeurs.value))

  async function charger(): Promise<void> {
    if (chargees.value) return
    chargees.value = true
    try {
      const preferences = await getSettings(USER_ID || 'local')
      const lues = largeursStockees(estObjet(preferences) ? preferences.colonnes : undefined)
      if (lues) largeurs.value = lues
    } catch {
      // The weights in memory stay in force.
    }
  }

  async function enregistrer(): Promise<void> {
    try {
      await saveSettings(USER_ID || 'local', { colonnes: { ...largeurs.value } })
    } catch {
      // The weights in memory stay in force.
    }
  }

  function reinitialiser(): void {
    largeurs.value = { ...LARGEURS_DEFAUT }
    void enregistrer()
  }

  function appliquer(depart: Largeurs, colonne: ColonneRedim, d: number, p: number): void {
    const nouvelles = redimensionner(depart, colonne, d, p)
    if (nouvelles) largeurs.value = nouvelles
  }

  function demarrerRedim(colonne: ColonneRedim, e: PointerEvent, corps: HTMLElement | null | undefined): void {
    if (e.button !== 0 || !corps) return
    const p = pixelsParUnite(corps)
    if (p === 0) return
    const depart = poidsAffiches(corps, largeurs.value, p)
    const x0 = e.clientX
    const separateur = e.currentTarget instanceof HTMLElement ? e.currentTarget : null
    e.preventDefault()
    redimEnCours.value = colonne
    try {
      separateur?.setPointerCapture(e.pointerId)
    } catch {
      // Capture is a comfort: the listeners below follow the pointer anyway.
    }
    const surDeplacement = (m: PointerEvent) => appliquer(depart, colonne, m.clientX - x0, p)
    const surFin = () => {
      window.removeEventListener('pointermove', surDeplacement)
      window.removeEventListener('pointerup', surFin)
      window.removeEventListener('pointercancel', surFin)
      redimEnCours.value = null
      void enregistrer()
    }
    window.addEventListener('pointermove', surDeplacement)
    window.addEventListener('pointerup', surFin)
    window.addEventListener('pointercancel', surFin)
  }

  function redimClavier(colonne: ColonneRedim, e: KeyboardEvent, corps: HTMLElement | null | undefined): void {
    if ((e.key !== 'ArrowLeft' && e.key !== 'ArrowRight') || !corps) return
    const p = pixelsParUnite(corps)
    if (p === 0) return
    e.preventDefault()
    appliquer(poidsAffiches(corps, largeurs.value, p), colonne, e.key === 'ArrowRight' ? PAS_CLAVIER_PX : -PAS_CLAVIER_PX, p)
    void enregistrer()
  }

  return { largeurs, chargees, redimEnCours, parDefaut, charger, enregistrer, reinitialiser, demarrerRedim, redimClavier }
})
