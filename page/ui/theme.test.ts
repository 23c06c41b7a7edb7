import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { nextTick } from 'vue'
import { stockage } from '../test/setup'
import { contraste } from './couleurs'
import { ACCENT_KEY, POLICE_KEY, THEME_KEY, THEME_PERSO_KEY, useThemeStore } from './theme'

const racine = () => document.documentElement
const jeton = (nom: string) => racine().style.getPropertyValue(nom)

function stocker(valeurs: Record<string, string>): void {
  for (const [cle, valeur] of Object.entries(valeurs)) localStorage.setItem(cle, valeur)
}

function demarrer(valeurs: Record<string, string> = {}) {
  stocker(valeurs)
  const theme = useThemeStore()
  theme.init()
  return theme
}

beforeEach(() => {
  racine().removeAttribute('style')
  racine().removeAttribute('class')
  racine().removeAttribute('data-police')
  racine().removeAttribute('data-theme-perso')
  document.body.removeAttribute('class')
  document.body.removeAttribute('data-theme-perso')
  document.body.innerHTML = ''
})

afterEach(() => {
  useThemeStore().stopPride()
  vi.restoreAllMocks()
})

describe('stored accent', () => {
  it.each<[string | null, string, string | null, string]>([
    // stored, accent state, stored afterwards, applied token (light mode)
    [null, '#1d4e89', null, '#1d4e89'],
    ['', '#1d4e89', '', '#1d4e89'],
    ['#11A9A6 ', '#1d4e89', '#1d4e89', '#1d4e89'],
    ['#7c3aed', '#7c3aed', '#7c3aed', '#7c3aed'],
    [' ABCDEF', ' ABCDEF', ' ABCDEF', '#abcdef'],
    ['#fff', '#1d4e89', '#1d4e89', '#1d4e89'],
    ['red; background: url(x)', '#1d4e89', '#1d4e89', '#1d4e89'],
    [' PRIDE ', 'pride', 'pride', ''],
  ])('%j reads as %j', (stocke, accent, ensuite, applique) => {
    const theme = demarrer(stocke === null ? {} : { [ACCENT_KEY]: stocke })
    expect(theme.accent).toBe(accent)
    expect(localStorage.getItem(ACCENT_KEY)).toBe(ensuite)
    expect(jeton('--accent')).toBe(applique)
  })

  it('runs the rainbow mode for a stored "pride"', () => {
    const theme = demarrer({ [ACCENT_KEY]: 'pride' })
    expect(theme.prideActive).toBe(true)
    expect(document.body.classList.contains('pride')).toBe(true)
  })
})

describe('accent in dark mode', () => {
  it.each<[string, string, string]>([
    ['#1d4e89', '#4a71a1', '#ffffff'],
    ['#1a1a1a', '#e2e8f0', '#111827'],
    ['#fff36d', '#fff36d', '#111827'],
  ])('%s is shown as %s with text %s', (accent, effectif, texte) => {
    demarrer({ [THEME_KEY]: 'dark', [ACCENT_KEY]: accent })
    expect([jeton('--accent'), jeton('--accentText')]).toEqual([effectif, texte])
  })

  it('is measured against the current card colour', () => {
    racine().style.setProperty('--card', '#000000')
    demarrer({ [THEME_KEY]: 'dark' })
    // Against black, the default accent is lightened further than against the dark card.
    expect(jeton('--accent')).not.toBe('#4a71a1')
    expect(jeton('--accent')).not.toBe('#1d4e89')
  })

  it('follows the toggle both ways', () => {
    const theme = demarrer()
    theme.toggle()
    expect([theme.isDark, racine().classList.contains('dark'), document.body.classList.contains('dark')]).toEqual([true, true, true])
    expect(localStorage.getItem(THEME_KEY)).toBe('dark')
    expect(jeton('--accent')).toBe('#4a71a1')
    theme.toggle()
    expect(localStorage.getItem(THEME_KEY)).toBe('light')
    expect(jeton('--accent')).toBe('#1d4e89')
  })
})

describe('typed values', () => {
  it.each(['#1d4e89', '#0ea5e9', '#7c3aed'])('in dark mode, with the accent %s, read at 4.5:1 on the card, in light mode as the accent', (accent) => {
    const theme = demarrer({ [THEME_KEY]: 'dark', [ACCENT_KEY]: accent })
    expect(contraste(jeton('--saisie'), '#1e2530')).toBeGreaterThanOrEqual(4.5)
    theme.toggle()
    expect(jeton('--saisie')).toBe('')
  })
})

describe('personalised themes', () => {
  it('applies a stored theme, leaves the accent to it and makes toggle inert', () => {
    const theme = demarrer({ [THEME_KEY]: 'dark', [THEME_PERSO_KEY]: 'nightsky-daisy', [ACCENT_KEY]: '#7c3aed' })
    expect(racine().getAttribute('data-theme-perso')).toBe('nightsky-daisy')
    expect(document.body.getAttribute('data-theme-perso')).toBe('nightsky-daisy')
    expect(jeton('--accent')).toBe('')
    theme.toggle()
    expect(theme.isDark).toBe(true)
    expect(localStorage.getItem(THEME_KEY)).toBe('dark')
  })

  it.each<[string, boolean]>([
    ['nightsky-daisy', true],
    ['evergreen-seashell', false],
    ['velvet-placebo', false],
    ['bronze-stellar', false],
  ])('%s sets dark mode to %s and stores it', (cle, sombre) => {
    const theme = demarrer({ [THEME_KEY]: sombre ? 'light' : 'dark' })
    theme.setThemePerso(cle)
    expect([theme.themePerso, theme.isDark, racine().classList.contains('dark')]).toEqual([cle, sombre, sombre])
    expect(localStorage.getItem(THEME_KEY)).toBe(sombre ? 'dark' : 'light')
    expect(localStorage.getItem(THEME_PERSO_KEY)).toBe(cle)
  })

  it('reads an unknown key as none: key removed, attributes removed, accent applied again', () => {
    const theme = demarrer({ [THEME_PERSO_KEY]: 'velvet-placebo' })
    theme.setThemePerso('disco')
    expect(theme.themePerso).toBeNull()
    expect(localStorage.getItem(THEME_PERSO_KEY)).toBeNull()
    expect(racine().hasAttribute('data-theme-perso')).toBe(false)
    expect(jeton('--accent')).toBe('#1d4e89')
  })

  it('is cleared by setAccent, which keeps dark mode', () => {
    const theme = demarrer({ [THEME_PERSO_KEY]: 'nightsky-daisy', [THEME_KEY]: 'dark' })
    theme.setAccent('#0ea5e9')
    expect([theme.themePerso, theme.isDark, theme.accent]).toEqual([null, true, '#0ea5e9'])
    expect(localStorage.getItem(ACCENT_KEY)).toBe('#0ea5e9')
    expect(jeton('--accent')).toBe('#0ea5e9')
  })

  it('stops the rainbow mode', () => {
    const theme = demarrer({ [ACCENT_KEY]: 'pride' })
    theme.setThemePerso('bronze-stellar')
    expect(theme.prideActive).toBe(false)
  })
})

describe('setAccent', () => {
  it.each<[string, string, string]>([
    ['#0EA5E9', '#0EA5E9', '#0ea5e9'],
    ['#fff', '#1d4e89', '#1d4e89'],
    ['transparent', '#1d4e89', '#1d4e89'],
  ])('%j becomes %j, shown as %s', (couleur, accent, applique) => {
    const theme = demarrer()
    theme.setAccent(couleur)
    expect(theme.accent).toBe(accent)
    expect(localStorage.getItem(ACCENT_KEY)).toBe(accent)
    expect(jeton('--accent')).toBe(applique)
  })

  it('leaves the rainbow mode for a colour', () => {
    const theme = demarrer({ [ACCENT_KEY]: 'pride' })
    theme.setAccent('#0ea5e9')
    expect(theme.prideActive).toBe(false)
  })
})

describe('font', () => {
  it.each<[string | null, string, string | null]>([
    ['jakarta', 'jakarta', 'jakarta'],
    ['systeme', 'systeme', null],
    ['comic', 'systeme', null],
    [null, 'systeme', null],
  ])('stored %j reads as %s', (stocke, police, attribut) => {
    const theme = demarrer(stocke === null ? {} : { [POLICE_KEY]: stocke })
    expect(theme.police).toBe(police)
    expect(racine().getAttribute('data-police')).toBe(attribut)
  })

  it('setPolice stores the key and an unknown key as the default', () => {
    const theme = demarrer()
    theme.setPolice('jakarta')
    expect([localStorage.getItem(POLICE_KEY), racine().getAttribute('data-police')]).toEqual(['jakarta', 'jakarta'])
    theme.setPolice('papyrus')
    expect([localStorage.getItem(POLICE_KEY), racine().getAttribute('data-police')]).toEqual(['systeme', null])
  })
})

describe('refused storage writes', () => {
  it('never throw out of a setter; the choice still applies', () => {
    const avertir = vi.spyOn(console, 'warn').mockImplementation(() => {})
    const theme = demarrer({ [ACCENT_KEY]: '#11a9a6' })
    stockage.refuserCle = () => true
    stockage.refuserSuppression = () => true
    expect(() => theme.init()).not.toThrow()
    expect(() => theme.toggle()).not.toThrow()
    expect(theme.isDark).toBe(true)
    expect(() => theme.setAccent('#0ea5e9')).not.toThrow()
    expect(() => theme.setPolice('jakarta')).not.toThrow()
    expect(() => theme.setThemePerso('velvet-placebo')).not.toThrow()
    expect(() => theme.setThemePerso(null)).not.toThrow()
    expect(racine().getAttribute('data-police')).toBe('jakarta')
    expect(avertir.mock.calls.every((c) => String(c[0]).startsWith('[antecedents]'))).toBe(true)
    expect(avertir).toHaveBeenCalled()
  })
})

describe('rainbow mode', () => {
  it('paints buttons and launcher links, follows added ones and undoes everything on stop', async () => {
    vi.spyOn(Math, 'random').mockReturnValue(0.5)
    document.body.innerHTML = '<button id="b1"></button><a id="l1" class="launcherItem"></a><a id="l2"></a>'
    const theme = demarrer()
    theme.startPride()
    const b1 = document.getElementById('b1') as HTMLElement
    expect(b1.getAttribute('data-pride')).toBe('1')
    expect(b1.style.getPropertyValue('--accent')).toBe('#008026')
    expect(document.getElementById('l1')?.getAttribute('data-pride')).toBe('1')
    expect(document.getElementById('l2')?.hasAttribute('data-pride')).toBe(false)

    const b2 = document.createElement('button')
    document.body.appendChild(b2)
    await nextTick()
    await new Promise((r) => setTimeout(r, 0))
    expect(b2.getAttribute('data-pride')).toBe('1')

    theme.stopPride()
    expect(document.body.classList.contains('pride')).toBe(false)
    for (const el of [b1, b2]) {
      expect(el.hasAttribute('data-pride')).toBe(false)
      expect(el.style.getPropertyValue('--accent')).toBe('')
    }
    const b3 = document.createElement('button')
    document.body.appendChild(b3)
    await new Promise((r) => setTimeout(r, 0))
    expect(b3.hasAttribute('data-pride')).toBe(false)
  })
})
