// Dark mode: the class "dark" on the root and the body, remembered under "solvik_theme".
import { defineStore } from 'pinia'
import { ref } from 'vue'

const CLE_THEME = 'solvik_theme'

function lireTheme(): string | null {
  try {
    return localStorage.getItem(CLE_THEME)
  } catch {
    return null
  }
}

function appliquerClasseSombre(sombre: boolean): void {
  document.documentElement.classList.toggle('dark', sombre)
  document.body.classList.toggle('dark', sombre)
}

export const useThemeStore = defineStore('theme', () => {
  const isDark = ref(false)

  function init(): void {
    isDark.value = lireTheme() === 'dark'
    appliquerClasseSombre(isDark.value)
  }

  function toggle(): void {
    isDark.value = !isDark.value
    appliquerClasseSombre(isDark.value)
    try {
      localStorage.setItem(CLE_THEME, isDark.value ? 'dark' : 'light')
    } catch (erreur) {
      console.warn('[antecedents] thème non enregistré :', erreur)
    }
  }

  return { isDark, init, toggle }
})
