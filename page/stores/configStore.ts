// The configuration store: the configuration object kept under "talvera_portable_config_v1" (modules
// of settings; the only module is `talvera`) and the settings derived from it with their defaults and
// ranges. Every derived member follows a change of the object at once, so a saved setting applies to
// the open workspaces without reloading.
//
// API (stable), `useConfigStore()`:
//   config, loaded                    the configuration object ({} at first) and its loaded flag
//   load(force = false)               reads the key unless already loaded and not forced; unreadable
//                                     text or a value that is not an object reads as {}
//   saveModule(name, patch)           lays the patch's members over the module (one level deep: a
//                                     member replaces the whole member), writes the key, gives true
//   replaceConfig(object)             replaces the whole configuration, writes it, marks it loaded;
//                                     false (nothing changed) for anything but a plain object
//   talveraRiMois                     { auto, moto } look-back months
//   talveraFrise                      { interruptionMois, reliquatJours }
//   talveraHamonJours                 days of the Hamon delay
//                                     (ranges and defaults: REGLAGES in domain/reglages)
//   talveraProduits                   the effective product list
//   talveraCabinet                    the brokerage printed on the sheet (domain/cabinet)
//   talveraCompagnies                 one { prefix, label } per prefix of every product
//   resolveProduit(reference)         product of the longest matching prefix, or null
//   resolveCompagnie(reference)       its label, or ""
//   labelBien(code)                   goods-type label
//   calcMoisPleins, calcMoisPleinsDetail, calcTotalFrise
//                                     the coverage operations bound to the saved reliquat threshold,
//                                     read at each call
// A write refused by the storage throws to the caller of saveModule or replaceConfig; the new
// configuration stays in memory (and, after replaceConfig, counts as loaded).

import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import {
  compagniesAplaties,
  labelBien,
  type Produit,
  produitsEffectifs,
  resolveCompagnie as resolveCompagnieIn,
  resolveProduit as resolveProduitIn,
} from '../domain/catalogue'
import {
  calcMoisPleins as calcMoisPleinsWith,
  calcMoisPleinsDetail as calcMoisPleinsDetailWith,
  calcTotalFrise as calcTotalFriseWith,
  type CoverageTotal,
  type FiltreType,
  type MoisDetail,
} from '../domain/coverage'
import { type Cabinet, lireCabinet } from '../domain/cabinet'
import { type Day } from '../domain/days'
import { estObjet } from '../domain/lecture'
import type { Periode } from '../domain/lignesSaisies'
import { lireReglage } from '../domain/reglages'
import { readJson, writeJson } from './storage'

export const CONFIG_KEY = 'talvera_portable_config_v1'

export type ConfigObject = Record<string, unknown>

function member(object: unknown, name: string): unknown {
  return estObjet(object) ? object[name] : undefined
}

export const useConfigStore = defineStore('portable-talvera-config', () => {
  const config = ref<ConfigObject>({})
  const loaded = ref(false)

  const talvera = computed(() => member(config.value, 'talvera'))

  const talveraRiMois = computed(() => {
    const riMois = member(talvera.value, 'ri_mois')
    return {
      auto: lireReglage(member(riMois, 'auto'), 'auto'),
      moto: lireReglage(member(riMois, 'moto'), 'moto'),
    }
  })

  const talveraFrise = computed(() => {
    const frise = member(talvera.value, 'frise')
    return {
      interruptionMois: lireReglage(member(frise, 'interruption_mois'), 'interruption'),
      reliquatJours: lireReglage(member(frise, 'reliquat_jours'), 'reliquat'),
    }
  })

  const talveraHamonJours = computed(() => lireReglage(member(member(talvera.value, 'hamon'), 'jours'), 'hamon'))

  const talveraProduits = computed<Produit[]>(() => produitsEffectifs(talvera.value))

  const talveraCompagnies = computed(() => compagniesAplaties(talveraProduits.value))

  const talveraCabinet = computed<Cabinet>(() => lireCabinet(member(talvera.value, 'cabinet')))

  async function load(force = false): Promise<void> {
    if (loaded.value && !force) return
    const stored = readJson(CONFIG_KEY)
    config.value = estObjet(stored) ? stored : {}
    loaded.value = true
  }

  function saveModule(name: string, patch: object): true {
    const module = member(config.value, name)
    const merged = { ...(estObjet(module) ? module : {}), ...(estObjet(patch) ? patch : {}) }
    config.value = { ...config.value, [name]: merged }
    writeJson(CONFIG_KEY, config.value)
    return true
  }

  // The new configuration is complete in memory (and marked loaded) before the write, so a refused
  // write leaves it in place and a later load cannot bring the old stored text back over it.
  function replaceConfig(object: unknown): boolean {
    if (!estObjet(object)) return false
    config.value = object
    loaded.value = true
    writeJson(CONFIG_KEY, config.value)
    return true
  }

  function resolveProduit(reference: unknown): Produit | null {
    return resolveProduitIn(talveraProduits.value, reference)
  }

  function resolveCompagnie(reference: unknown): string {
    return resolveCompagnieIn(talveraProduits.value, reference)
  }

  function calcMoisPleins(start: Day | null | undefined, end: Day | null | undefined): number {
    return calcMoisPleinsWith(start, end, talveraFrise.value.reliquatJours)
  }

  function calcMoisPleinsDetail(start: Day | null | undefined, end: Day | null | undefined): MoisDetail {
    return calcMoisPleinsDetailWith(start, end, talveraFrise.value.reliquatJours)
  }

  function calcTotalFrise(
    periodes: readonly Periode[],
    effet: Day | null | undefined,
    filtre: FiltreType,
    months: number,
  ): CoverageTotal {
    return calcTotalFriseWith(periodes, effet, filtre, months, talveraFrise.value.reliquatJours)
  }

  return {
    config,
    loaded,
    load,
    saveModule,
    replaceConfig,
    talveraRiMois,
    talveraFrise,
    talveraHamonJours,
    talveraProduits,
    talveraCompagnies,
    talveraCabinet,
    resolveProduit,
    resolveCompagnie,
    labelBien,
    calcMoisPleins,
    calcMoisPleinsDetail,
    calcTotalFrise,
  }
})
