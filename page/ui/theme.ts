// The theme store: dark mode, the accent colour, a personalised theme, the application font and the
// rainbow button mode. Each choice sets classes, attributes or inline tokens on the document root
// (the style sheet does the rest) and is kept in local storage. Stored values that are not
// recognised read as the defaults; a refused storage write is logged and never stops a setter.
//
// API (stable), `useThemeStore()`:
//   isDark, accent, police, themePerso, prideActive     readable state
//   init()                                              applies the stored choices
//   toggle()                                            dark mode on or off (inert under a theme)
//   setAccent(colour), setPolice(key), setThemePerso(key or null), startPride(), stopPride()

import { defineStore } from 'pinia'
import { ref } from 'vue'
import { accentLisible, CONTRASTE_TEXTE, hexNormal, texteSurAccent } from './couleurs'

export const THEME_KEY = 'solvik_theme'
export const ACCENT_KEY = 'solvik_accent'
export const POLICE_KEY = 'solvik_police'
export const THEME_PERSO_KEY = 'solvik_theme_perso'

export const ACCENT_DEFAUT = '#1d4e89'
export const ACCENTS_ANCIENS: readonly string[] = ['#11a9a6']
export const ACCENT_PRIDE = 'pride'
export const POLICE_DEFAUT = 'systeme'
const CARTE_SOMBRE_DEFAUT = '#1e2530'
const ACCENT_NOIR = '#1a1a1a'
const ACCENT_NOIR_SOMBRE = '#e2e8f0'

export const COULEURS_PRIDE: readonly string[] = ['#e40303', '#ff8c00', '#ffed00', '#008026', '#004dff', '#750787']

export interface Police {
  cle: string
  libelle: string
  note: string
  variable: string
}

export const POLICES: readonly Police[] = [
  { cle: 'systeme', libelle: 'Système (défaut)', note: "La police de l'appareil : aucun téléchargement", variable: '--police-systeme' },
  { cle: 'jakarta', libelle: 'Plus Jakarta Sans', note: 'Sans-serif ronde, un peu plus large', variable: '--police-jakarta' },
]

export interface ThemePerso {
  cle: string
  libelle: string
  detail: string
  sombre: boolean
}

export const THEMES_PERSO: readonly ThemePerso[] = [
  { cle: 'nightsky-daisy', libelle: 'Night Sky', detail: 'Paris Daisy sur Night sky blue', sombre: true },
  { cle: 'evergreen-seashell', libelle: 'Evergreen', detail: 'Royal Evergreen sur Seashell Peach', sombre: false },
  { cle: 'velvet-placebo', libelle: 'Velvet', detail: 'Velvety Purple sur Placebo Light', sombre: false },
  { cle: 'bronze-stellar', libelle: 'Bronze', detail: 'American Bronze sur Stellar Light', sombre: false },
]

// An accent as read from storage or given to `setAccent`: six hexadecimal digits (kept as given) or
// "pride"; a legacy accent, an empty text or anything else reads as the default. A colour such as
// "#fff" would give white labels on white buttons, so it is not taken.
export function lireAccent(texte: unknown): string {
  const t = typeof texte === 'string' ? texte.trim().toLowerCase() : ''
  if (t === ACCENT_PRIDE) return ACCENT_PRIDE
  if (t === '' || ACCENTS_ANCIENS.includes(t) || hexNormal(t) === null) return ACCENT_DEFAUT
  return texte as string
}

function lirePolice(cle: unknown): string {
  return POLICES.some((p) => p.cle === cle) ? (cle as string) : POLICE_DEFAUT
}

function lireThemePerso(cle: unknown): ThemePerso | null {
  return THEMES_PERSO.find((t) => t.cle === cle) ?? null
}

function lireStockage(cle: string): string | null {
  try {
    return globalThis.localStorage.getItem(cle)
  } catch {
    return null
  }
}

function ecrireStockage(cle: string, valeur: string | null): void {
  try {
    if (valeur === null) globalThis.localStorage.removeItem(cle)
    else globalThis.localStorage.setItem(cle, valeur)
  } catch (erreur) {
    console.warn(`[antecedents] préférence d'affichage non enregistrée (${cle}) :`, erreur)
  }
}

function racine(): HTMLElement {
  return document.documentElement
}

function appliquerClasseSombre(sombre: boolean): void {
  racine().classList.toggle('dark', sombre)
  document.body.classList.toggle('dark', sombre)
}

function carteActuelle(): string {
  return getComputedStyle(racine()).getPropertyValue('--card').trim() || CARTE_SOMBRE_DEFAUT
}

export const useThemeStore = defineStore('theme', () => {
  const isDark = ref(false)
  const accent = ref(ACCENT_DEFAUT)
  const police = ref(POLICE_DEFAUT)
  const themePerso = ref<string | null>(null)
  const prideActive = ref(false)

  let observateurPride: MutationObserver | null = null
  const peintsPride = new Set<HTMLElement>()

  function peindrePride(): void {
    const elements = document.body.querySelectorAll<HTMLElement>('button, a.launcherItem')
    for (const el of elements) {
      if (el.hasAttribute('data-pride')) continue
      el.setAttribute('data-pride', '1')
      const couleur = COULEURS_PRIDE[Math.floor(Math.random() * COULEURS_PRIDE.length)] ?? COULEURS_PRIDE[0]
      el.style.setProperty('--accent', couleur)
      peintsPride.add(el)
    }
  }

  function startPride(): void {
    if (prideActive.value) return
    prideActive.value = true
    document.body.classList.add('pride')
    peindrePride()
    observateurPride = new MutationObserver(peindrePride)
    observateurPride.observe(document.body, { childList: true, subtree: true })
  }

  function stopPride(): void {
    if (!prideActive.value) return
    prideActive.value = false
    observateurPride?.disconnect()
    observateurPride = null
    document.body.classList.remove('pride')
    for (const el of peintsPride) {
      el.style.removeProperty('--accent')
      el.removeAttribute('data-pride')
    }
    peintsPride.clear()
  }

  function appliquerPolice(): void {
    if (police.value === POLICE_DEFAUT) racine().removeAttribute('data-police')
    else racine().setAttribute('data-police', police.value)
  }

  // The accent as shown: in dark mode made readable on the card colour.
  function accentEffectif(couleur: string): string {
    const hex = hexNormal(couleur) ?? ACCENT_DEFAUT
    if (!isDark.value) return hex
    if (hex === ACCENT_NOIR) return ACCENT_NOIR_SOMBRE
    return accentLisible(hex, carteActuelle())
  }

  function appliquerAccent(): void {
    if (themePerso.value !== null) return
    if (accent.value === ACCENT_PRIDE) {
      racine().style.removeProperty('--saisie')
      startPride()
      return
    }
    stopPride()
    const effectif = accentEffectif(accent.value)
    racine().style.setProperty('--accent', effectif)
    racine().style.setProperty('--accentText', texteSurAccent(effectif))
    // Typed values are text to read: in dark mode the accent is lightened further for them.
    if (isDark.value) racine().style.setProperty('--saisie', accentLisible(effectif, carteActuelle(), CONTRASTE_TEXTE))
    else racine().style.removeProperty('--saisie')
  }

  function appliquerThemePerso(): void {
    if (themePerso.value !== null) {
      racine().setAttribute('data-theme-perso', themePerso.value)
      document.body.setAttribute('data-theme-perso', themePerso.value)
      racine().style.removeProperty('--accent')
      racine().style.removeProperty('--accentText')
      racine().style.removeProperty('--saisie')
      stopPride()
    } else {
      racine().removeAttribute('data-theme-perso')
      document.body.removeAttribute('data-theme-perso')
    }
  }

  function setSombre(sombre: boolean): void {
    isDark.value = sombre
    appliquerClasseSombre(sombre)
    ecrireStockage(THEME_KEY, sombre ? 'dark' : 'light')
  }

  function setThemePerso(cle: string | null): void {
    const theme = lireThemePerso(cle)
    themePerso.value = theme ? theme.cle : null
    ecrireStockage(THEME_PERSO_KEY, themePerso.value)
    appliquerThemePerso()
    if (theme) setSombre(theme.sombre)
    appliquerAccent()
  }

  function setAccent(couleur: string): void {
    if (themePerso.value !== null) setThemePerso(null)
    accent.value = lireAccent(couleur)
    ecrireStockage(ACCENT_KEY, accent.value)
    appliquerAccent()
  }

  function setPolice(cle: string): void {
    police.value = lirePolice(cle)
    ecrireStockage(POLICE_KEY, police.value)
    appliquerPolice()
  }

  function init(): void {
    isDark.value = lireStockage(THEME_KEY) === 'dark'
    appliquerClasseSombre(isDark.value)
    const accentStocke = lireStockage(ACCENT_KEY)
    accent.value = lireAccent(accentStocke)
    if (accentStocke !== null && accentStocke !== '' && accentStocke !== accent.value) ecrireStockage(ACCENT_KEY, accent.value)
    themePerso.value = lireThemePerso(lireStockage(THEME_PERSO_KEY))?.cle ?? null
    appliquerThemePerso()
    appliquerAccent()
    police.value = lirePolice(lireStockage(POLICE_KEY))
    appliquerPolice()
  }

  function toggle(): void {
    if (themePerso.value !== null) return
    setSombre(!isDark.value)
    appliquerAccent()
  }

  return {
    isDark,
    accent,
    police,
    themePerso,
    prideActive,
    init,
    toggle,
    setAccent,
    setPolice,
    setThemePerso,
    startPride,
    stopPride,
  }
})
