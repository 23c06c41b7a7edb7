import { defineStore } from 'pinia'
import { computed, shallowRef } from 'vue'
import { surChangementContrat } from '../stores/contratsSignal'
import { lireTextesContrats } from '../stores/contratsTextes'
import { USER_ID } from '../stores/identite'
import { compacterPlaque, resumeDossier, type ResumeDossier } from './resumeDossier'

// The stored dossiers in memory, as the dossiers list and the reference field need them: one
// summary per dossier, newest change first. The storage is read once, at the first use; from then
// on each save and delete of the contracts store updates its one summary, so no search reads or
// parses the stored dossiers again.
//
// API:
//   charger()                 reads the storage once (again only when the page's storage changed)
//   pret                      true once the summaries are read
//   resumes                   the summaries, newest change first (damaged ones last)
//   resume(ref)               the summary of a normalised reference, or null
//   dossiersDeLaPlaque(texte) the summaries holding that plate (compared without dashes or case)
//   caracteresDossiers        the characters the dossiers take in the storage

function plusRecentDAbord(a: ResumeDossier, b: ResumeDossier): number {
  if (a.modifieLe !== b.modifieLe) return a.modifieLe < b.modifieLe ? 1 : -1
  return a.ref < b.ref ? -1 : a.ref > b.ref ? 1 : 0
}

// Where a summary goes in a sorted list (binary search).
function position(liste: readonly ResumeDossier[], r: ResumeDossier): number {
  let bas = 0
  let haut = liste.length
  while (bas < haut) {
    const milieu = (bas + haut) >> 1
    if (plusRecentDAbord(liste[milieu], r) <= 0) bas = milieu + 1
    else haut = milieu
  }
  return bas
}

type Changement = readonly [ref: string, texte: string | null]

export const useIndexDossiers = defineStore('talvera-index-dossiers', () => {
  const resumes = shallowRef<ResumeDossier[]>([])
  const pret = shallowRef(false)
  const parRef = new Map<string, ResumeDossier>()
  // The storage the summaries were read from, and the changes told while it is being read.
  let lu: object | null = null
  let enLecture: Changement[] | null = null
  let lecture: Promise<void> | null = null

  // Changes are applied to the lookup at once and to the sorted list once per batch, so that
  // removing two thousand dossiers in a row rebuilds the list once.
  let enAttente = new Map<string, ResumeDossier | null>()
  let planifie = false

  function rebatir(): void {
    planifie = false
    const changes = enAttente
    enAttente = new Map()
    const liste = resumes.value.filter((r) => !changes.has(r.ref))
    for (const nouveau of changes.values()) if (nouveau) liste.splice(position(liste, nouveau), 0, nouveau)
    resumes.value = liste
  }

  function appliquer(ref: string, texte: string | null): void {
    const nouveau = texte === null ? null : resumeDossier(ref, texte)
    if (nouveau) parRef.set(ref, nouveau)
    else parRef.delete(ref)
    enAttente.set(ref, nouveau)
    if (!planifie) {
      planifie = true
      queueMicrotask(rebatir)
    }
  }

  surChangementContrat((stockage, ref, texte) => {
    if (stockage !== lu) return
    if (enLecture) enLecture.push([ref, texte])
    else appliquer(ref, texte)
  })

  async function lire(stockage: object): Promise<void> {
    lu = stockage
    pret.value = false
    enLecture = []
    try {
      const textes = await lireTextesContrats(USER_ID)
      parRef.clear()
      enAttente.clear()
      for (const [ref, texte] of textes) parRef.set(ref, resumeDossier(ref, texte))
      resumes.value = [...parRef.values()].sort(plusRecentDAbord)
      for (const [ref, texte] of enLecture) appliquer(ref, texte)
      pret.value = true
    } catch (err) {
      console.error('[antecedents] reading the stored dossiers failed:', err)
      lu = null
    } finally {
      enLecture = null
      lecture = null
    }
  }

  function charger(): Promise<void> {
    const stockage = globalThis.localStorage
    if (lecture) return lecture
    if (lu === stockage) return Promise.resolve()
    lecture = lire(stockage)
    return lecture
  }

  function resume(ref: string): ResumeDossier | null {
    return parRef.get(ref) ?? null
  }

  function dossiersDeLaPlaque(texte: string): ResumeDossier[] {
    const plaque = compacterPlaque(texte)
    if (plaque === '') return []
    return resumes.value.filter((r) => r.plaquesCompactes.includes(plaque))
  }

  const caracteresDossiers = computed(() => resumes.value.reduce((n, r) => n + r.taille, 0))

  return { resumes, pret, charger, resume, dossiersDeLaPlaque, caracteresDossiers }
})
