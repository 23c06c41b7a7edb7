import { expect, test as base, type Page } from '@playwright/test'
import { CONTRAT_KEY_PREFIX } from '../stores/contratsCles'
import { CONTRATS_KEY } from '../stores/contrats'

export { expect }
// The worked cases of the summary to paste, the same as the unit tests'.
export { CAS_AUTO, CAS_MOTO, SYNTHESE_AUTO, SYNTHESE_MOTO, type CasSynthese } from '../test/casSynthese'

// The browser tests' shared steps on the page: open it, type a reference, make the storage
// refuse writes, plant a stored case before the page starts.

export interface App {
  // Opens the page and waits for its first tab.
  ouvrir(): Promise<void>
  // Types a reference into the reference field and leaves it with Enter.
  saisirReference(reference: string): Promise<void>
  // Makes the storage refuse every write to these keys, as a full storage does; [] lets all through.
  // CONTRATS_KEY stands for every dossier key as well.
  refuserEcritures(keys: readonly string[]): Promise<void>
  // Writes these storage items before the page starts, then opens it.
  planterCas(items: Record<string, unknown>): Promise<void>
}

function app(page: Page): App {
  return {
    async ouvrir() {
      await page.goto('/')
      await expect(page.locator('.wsTab')).toHaveCount(1)
    },
    async saisirReference(reference) {
      const champ = page.locator('.wsRefInput')
      await champ.fill(reference)
      await champ.press('Enter')
    },
    async refuserEcritures(keys) {
      const prefixe = keys.includes(CONTRATS_KEY) ? CONTRAT_KEY_PREFIX : null
      await page.evaluate(
        ([refusees, prefixeRefuse]) => {
          const w = window as unknown as { setItemOrigine?: Storage['setItem'] }
          w.setItemOrigine ??= Storage.prototype.setItem
          const origine = w.setItemOrigine
          Storage.prototype.setItem = function (k: string, v: string) {
            if (refusees.includes(k) || (prefixeRefuse !== null && k.startsWith(prefixeRefuse))) {
              throw new DOMException('Le stockage est plein.', 'QuotaExceededError')
            }
            return origine.call(this, k, v)
          }
        },
        [[...keys], prefixe] as const,
      )
    },
    async planterCas(items) {
      // The storage of the page's origin, written from a page of that origin that runs no script.
      await page.goto('/favicon.ico')
      await page.evaluate((textes) => {
        for (const [cle, valeur] of Object.entries(textes)) localStorage.setItem(cle, valeur)
      }, Object.fromEntries(Object.entries(items).map(([k, v]) => [k, typeof v === 'string' ? v : JSON.stringify(v)])))
      await page.goto('/')
    },
  }
}

export const test = base.extend<{ app: App }>({
  app: async ({ page }, use) => {
    await use(app(page))
  },
})
