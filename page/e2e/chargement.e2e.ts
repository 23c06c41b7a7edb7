import type { Page, Route } from '@playwright/test'
import { expect, test } from './fixtures'

// What the first screen does not need loads the first time it is asked for: the settings, the
// dossiers panel, the keyboard help, the printed sheet. A key pressed while that code is on its
// way acts once it has come.

function scriptsDemandes(page: Page): string[] {
  const noms: string[] = []
  page.on('request', (r) => {
    if (/\/_kesto\/[^/]+\.js$/.test(r.url())) noms.push(new URL(r.url()).pathname)
  })
  return noms
}

// Holds every script request from now on until `laisser` is called.
async function retenirScripts(page: Page): Promise<{ retenus: () => number; laisser: () => Promise<void> }> {
  const enAttente: Route[] = []
  let ouvert = false
  await page.route('**/_kesto/*.js', async (route) => {
    if (ouvert) await route.continue()
    else enAttente.push(route)
  })
  return {
    retenus: () => enAttente.length,
    laisser: async () => {
      ouvert = true
      for (const route of enAttente.splice(0)) await route.continue()
    },
  }
}

test('the start loads one script; each panel brings its own the first time it opens', async ({ page, app }) => {
  const scripts = scriptsDemandes(page)
  await app.ouvrir()
  await page.waitForTimeout(300)
  expect(scripts).toHaveLength(1)

  await page.locator('.tpDossiers').click()
  await expect(page.locator('.dp')).toBeVisible()
  const apresDossiers = scripts.length
  expect(apresDossiers).toBeGreaterThan(1)
  await page.keyboard.press('Escape')
  await expect(page.locator('.dp')).toBeHidden()
  // A second opening loads nothing more.
  await page.keyboard.press('Control+o')
  await expect(page.locator('.dp')).toBeVisible()
  await page.keyboard.press('Escape')
  expect(scripts).toHaveLength(apresDossiers)

  await page.getByRole('button', { name: 'Paramètres' }).click()
  await expect(page.getByRole('dialog', { name: 'Paramètres Talvera' })).toBeVisible()
  expect(scripts.length).toBeGreaterThan(apresDossiers)
})

test('Ctrl+O and F1 pressed while the code is on its way open their panel once it has come', async ({ page, app }) => {
  await app.ouvrir()
  const champ = page.locator('.wsRefInput')
  await champ.focus()
  const scripts = await retenirScripts(page)
  await page.keyboard.press('Control+o')
  await expect.poll(scripts.retenus).toBeGreaterThan(0)
  await expect(page.locator('.dp')).toHaveCount(0)
  await scripts.laisser()
  // Opened with the focus in its search field, as on any opening; Escape gives it back.
  await expect(page.locator('.dpChamp')).toBeFocused()
  await page.keyboard.press('Escape')
  await expect(page.locator('.dp')).toBeHidden()
  await expect(champ).toBeFocused()

  await page.unrouteAll()
  const aide = await retenirScripts(page)
  await page.locator('.wsMotoBtn').focus()
  await page.keyboard.press('F1')
  await expect.poll(aide.retenus).toBeGreaterThan(0)
  await expect(page.locator('.ac')).toHaveCount(0)
  await aide.laisser()
  await expect(page.locator('.ac')).toBeVisible()
  await page.keyboard.press('Escape')
  await expect(page.locator('.ac')).toBeHidden()
  await expect(page.locator('.wsMotoBtn')).toBeFocused()
})
